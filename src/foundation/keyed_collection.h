// The collection behind the catalogue, the points, the formats and the queues.
#pragma once

#include "platform/text.h"

#include <deque>
#include <unordered_map>
#include <utility>

namespace vexa {

/// Keeps its items in the order of adding. Keys ignore letter case, and the first item under a key stays.
/// Adding moves no item, so pointers to items hold until the collection is cleared.
template <class T>
class KeyedCollection {
public:
    /// False, and nothing is added, where the key is taken.
    bool add(std::string_view key, T item)
    {
        const bool isNew = m_positions.try_emplace(toUpper(key), m_items.size()).second;
        if (isNew)
            m_items.push_back(std::move(item));
        return isNew;
    }

    void addWithoutKey(T item) { m_items.push_back(std::move(item)); }

    const T* find(std::string_view key) const
    {
        const auto found = m_positions.find(toUpper(key));
        return found == m_positions.end() ? nullptr : &m_items[found->second];
    }

    T* find(std::string_view key) { return const_cast<T*>(std::as_const(*this).find(key)); }

    void clear()
    {
        m_items.clear();
        m_positions.clear();
    }

    bool empty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }
    const T& operator[](std::size_t position) const { return m_items[position]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }

private:
    std::deque<T> m_items;
    std::unordered_map<std::string, std::size_t> m_positions;
};

} // namespace vexa
