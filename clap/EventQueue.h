#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

/** A fixed-size single-producer single-consumer ring: push, peek and pop
    never allocate, lock or block. A push into a full ring fails. */
template <typename Item, size_t capacity>
class EventQueue
{
public:
    bool push (const Item& item) noexcept
    {
        const auto write = writeIndex.load (std::memory_order_relaxed);
        const auto next = (write + 1) % capacity;
        if (next == readIndex.load (std::memory_order_acquire))
            return false;

        items[write] = item;
        writeIndex.store (next, std::memory_order_release);
        return true;
    }

    /** Producer: how many pushes would succeed now; the consumer can only
        make room, never take it. */
    size_t freeSpace() const noexcept
    {
        const auto write = writeIndex.load (std::memory_order_relaxed);
        const auto read = readIndex.load (std::memory_order_acquire);
        return (read + capacity - write - 1) % capacity;
    }

    /** Consumer: the oldest item, left in the ring. */
    std::optional<Item> peek() const noexcept
    {
        const auto read = readIndex.load (std::memory_order_relaxed);
        if (read == writeIndex.load (std::memory_order_acquire))
            return std::nullopt;

        return items[read];
    }

    std::optional<Item> pop() noexcept
    {
        auto item = peek();
        if (item.has_value())
            readIndex.store ((readIndex.load (std::memory_order_relaxed) + 1) % capacity, std::memory_order_release);
        return item;
    }

private:
    std::array<Item, capacity> items {};
    std::atomic<size_t> writeIndex { 0 };
    std::atomic<size_t> readIndex { 0 };
};
