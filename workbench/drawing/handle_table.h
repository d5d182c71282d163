// A map from handles to values without a node for each entry.
#pragma once

#include "workbench/drawing/tags.h"

#include <bit>
#include <utility>

namespace vexa::workbench {

/// Handles from 0 up, as a drawing hands them out, stand in a list by their number, as long as at least half
/// of it is taken; the others in an open-addressed table. The list grows by pages, so that what it holds
/// stays where it is. A pointer to a value holds only until the next one is added or any is removed.
template <class Value>
class HandleTable {
public:
    Value* find(Handle handle)
    {
        if (handle < m_listedSize) {
            Page& page = pageOf(handle);
            return page.isTaken(inPage(handle)) ? &page.values[inPage(handle)] : nullptr;
        }
        if (m_hashed.empty() || handle == 0)
            return nullptr;
        for (std::size_t place = placeOf(handle);; place = next(place)) {
            Hashed& entry = m_hashed[place];
            if (entry.handle == handle)
                return &entry.value;
            if (entry.handle == 0)
                return nullptr;
        }
    }
    const Value* find(Handle handle) const { return const_cast<HandleTable*>(this)->find(handle); }
    bool contains(Handle handle) const { return find(handle) != nullptr; }

    /// The value of that handle, and whether it has just been added.
    std::pair<Value*, bool> tryEmplace(Handle handle)
    {
        if (handle >= m_listedSize && handle < std::max<std::size_t>(2 * m_listedSize, 64) &&
            2 * m_listedCount >= m_listedSize)
            growList();
        if (handle < m_listedSize) {
            Page& page = pageOf(handle);
            const std::size_t place = inPage(handle);
            const bool isNew = !page.isTaken(place);
            page.mark(place, true);
            m_listedCount += isNew;
            return {&page.values[place], isNew};
        }
        // At most three quarters full, so that a search stays short.
        if (4 * (m_hashedCount + 1) > 3 * m_hashed.size())
            rehash(m_hashed.empty() ? 64 : 2 * m_hashed.size());
        for (std::size_t place = placeOf(handle);; place = next(place)) {
            Hashed& entry = m_hashed[place];
            if (entry.handle == handle)
                return {&entry.value, false};
            if (entry.handle == 0) {
                entry.handle = handle;
                ++m_hashedCount;
                return {&entry.value, true};
            }
        }
    }
    Value& operator[](Handle handle) { return *tryEmplace(handle).first; }

    /// False where there was no such entry.
    bool erase(Handle handle)
    {
        if (handle < m_listedSize) {
            Page& page = pageOf(handle);
            const std::size_t place = inPage(handle);
            if (!page.isTaken(place))
                return false;
            page.values[place] = Value();
            page.mark(place, false);
            --m_listedCount;
            return true;
        }
        if (m_hashed.empty() || handle == 0)
            return false;
        std::size_t place = placeOf(handle);
        while (m_hashed[place].handle != handle) {
            if (m_hashed[place].handle == 0)
                return false;
            place = next(place);
        }
        // Those that follow move up where the gap would cut them off from their own place.
        for (std::size_t later = next(place); m_hashed[later].handle != 0; later = next(later)) {
            const std::size_t home = placeOf(m_hashed[later].handle);
            if (((later - home) & mask()) >= ((later - place) & mask())) {
                m_hashed[place] = std::move(m_hashed[later]);
                place = later;
            }
        }
        m_hashed[place] = Hashed();
        --m_hashedCount;
        return true;
    }

    std::size_t size() const { return m_listedCount + m_hashedCount; }
    bool empty() const { return size() == 0; }

    /// In no particular order.
    template <class Use>
    void forEach(const Use& use) const
    {
        for (std::size_t handle = 0; handle < m_listedSize; ++handle)
            if (const Page& page = pageOf(handle); page.isTaken(inPage(handle)))
                use(Handle(handle), page.values[inPage(handle)]);
        for (const Hashed& entry : m_hashed)
            if (entry.handle != 0)
                use(entry.handle, entry.value);
    }

private:
    /// The values of as many handles, with a bit for each that is taken.
    struct Page {
        std::vector<Value> values;
        std::vector<std::uint64_t> taken;

        bool isTaken(std::size_t place) const { return taken[place / 64] >> place % 64 & 1; }
        void mark(std::size_t place, bool isTaken)
        {
            const std::uint64_t bit = std::uint64_t(1) << place % 64;
            if (isTaken)
                taken[place / 64] |= bit;
            else
                taken[place / 64] &= ~bit;
        }
        void resize(std::size_t size)
        {
            values.resize(size);
            taken.resize(size / 64);
        }
    };
    struct Hashed {
        Handle handle = 0; ///< 0 marks a free place; handle 0 is always listed
        Value value;
    };

    static constexpr int pageBits = 12;
    static constexpr std::size_t pageSize = std::size_t(1) << pageBits;

    Page& pageOf(Handle handle) { return m_pages[handle >> pageBits]; }
    const Page& pageOf(Handle handle) const { return m_pages[handle >> pageBits]; }
    static std::size_t inPage(Handle handle) { return handle & (pageSize - 1); }

    std::size_t mask() const { return m_hashed.size() - 1; }
    std::size_t next(std::size_t place) const { return (place + 1) & mask(); }
    std::size_t placeOf(Handle handle) const
    {
        return static_cast<std::size_t>((handle * 0x9E3779B97F4A7C15ull) >> (64 - m_bits));
    }

    /// Doubles the list and moves into it what the table holds below its new end. The first page grows up to
    /// its full size, and then come whole pages.
    void growList()
    {
        m_listedSize = std::max<std::size_t>(2 * m_listedSize, 64);
        if (m_pages.empty())
            m_pages.emplace_back();
        m_pages.front().resize(std::min(m_listedSize, pageSize));
        while (m_pages.size() * pageSize < m_listedSize)
            m_pages.emplace_back().resize(pageSize);
        if (m_hashedCount == 0)
            return;
        std::vector<Hashed> old = std::exchange(m_hashed, {});
        m_hashedCount = 0;
        rehash(old.size());
        for (Hashed& entry : old)
            if (entry.handle != 0)
                operator[](entry.handle) = std::move(entry.value);
    }

    void rehash(std::size_t size)
    {
        std::vector<Hashed> old(size);
        old.swap(m_hashed);
        m_bits = std::countr_zero(size);
        for (Hashed& entry : old) {
            if (entry.handle == 0)
                continue;
            std::size_t place = placeOf(entry.handle);
            while (m_hashed[place].handle != 0)
                place = next(place);
            m_hashed[place] = std::move(entry);
        }
    }

    std::vector<Page> m_pages;
    std::size_t m_listedSize = 0;
    std::size_t m_listedCount = 0;
    std::vector<Hashed> m_hashed;
    std::size_t m_hashedCount = 0;
    int m_bits = 0;
};

} // namespace vexa::workbench
