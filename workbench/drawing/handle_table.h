// A map from handles to values in one block of memory, open addressed, with no node for each entry.
#pragma once

#include "workbench/drawing/tags.h"

#include <bit>
#include <memory>
#include <utility>

namespace vexa::workbench {

/// A pointer to a value holds only until the next one is added or any is removed.
template <class Value>
class HandleTable {
public:
    Value* find(Handle handle)
    {
        if (handle == 0)
            return m_zero.get();
        if (m_entries.empty())
            return nullptr;
        for (std::size_t place = placeOf(handle);; place = (place + 1) & mask()) {
            Entry& entry = m_entries[place];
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
        if (handle == 0) {
            const bool isNew = !m_zero;
            if (isNew)
                m_zero = std::make_unique<Value>();
            return {m_zero.get(), isNew};
        }
        // At most three quarters full, so that a search stays short.
        if (4 * (m_count + 1) > 3 * m_entries.size())
            grow();
        for (std::size_t place = placeOf(handle);; place = (place + 1) & mask()) {
            Entry& entry = m_entries[place];
            if (entry.handle == handle)
                return {&entry.value, false};
            if (entry.handle == 0) {
                entry.handle = handle;
                ++m_count;
                return {&entry.value, true};
            }
        }
    }
    Value& operator[](Handle handle) { return *tryEmplace(handle).first; }

    /// False where there was no such entry.
    bool erase(Handle handle)
    {
        if (handle == 0)
            return std::exchange(m_zero, nullptr) != nullptr;
        if (m_entries.empty())
            return false;
        std::size_t place = placeOf(handle);
        while (m_entries[place].handle != handle) {
            if (m_entries[place].handle == 0)
                return false;
            place = (place + 1) & mask();
        }
        // Those that follow move up where the gap would cut them off from their own place.
        for (std::size_t next = (place + 1) & mask(); m_entries[next].handle != 0;
             next = (next + 1) & mask()) {
            const std::size_t home = placeOf(m_entries[next].handle);
            if (((next - home) & mask()) >= ((next - place) & mask())) {
                m_entries[place] = std::move(m_entries[next]);
                place = next;
            }
        }
        m_entries[place] = Entry();
        --m_count;
        return true;
    }

    std::size_t size() const { return m_count + (m_zero ? 1 : 0); }
    bool empty() const { return size() == 0; }

    /// In no particular order.
    template <class Use>
    void forEach(const Use& use) const
    {
        if (m_zero)
            use(Handle(0), *m_zero);
        for (const Entry& entry : m_entries)
            if (entry.handle != 0)
                use(entry.handle, entry.value);
    }

private:
    struct Entry {
        Handle handle = 0; ///< 0 marks a free place
        Value value;
    };

    std::size_t mask() const { return m_entries.size() - 1; }

    /// Handles that follow each other lie side by side, as they are mostly added and looked up in that
    /// order; the bits above the table's size are spread over it, so that no stride piles them up.
    std::size_t placeOf(Handle handle) const
    {
        const Handle above = handle >> m_bits;
        return static_cast<std::size_t>(handle ^ ((above * 0x9E3779B97F4A7C15ull) >> (64 - m_bits))) & mask();
    }

    void grow()
    {
        std::vector<Entry> old(m_entries.empty() ? 64 : 2 * m_entries.size());
        old.swap(m_entries);
        m_bits = std::countr_zero(m_entries.size());
        for (Entry& entry : old) {
            if (entry.handle == 0)
                continue;
            std::size_t place = placeOf(entry.handle);
            while (m_entries[place].handle != 0)
                place = (place + 1) & mask();
            m_entries[place] = std::move(entry);
        }
    }

    std::vector<Entry> m_entries;
    std::size_t m_count = 0;
    int m_bits = 0;
    std::unique_ptr<Value> m_zero;
};

} // namespace vexa::workbench
