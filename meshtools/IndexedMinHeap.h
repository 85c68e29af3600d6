// A binary min-heap over the items 0 .. n-1, each present at most once with a (cost, id) key, with
// the position of every item tracked so that its key can change or it can leave in O(log n).
// Keys order by cost, then by id, so the top is the item a pass in id order with a strictly-lower
// test would find.
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

class IndexedMinHeap {
public:
    explicit IndexedMinHeap(int itemCount = 0) : slot(static_cast<std::size_t>(itemCount), -1) {}

    bool empty() const { return heap.empty(); }
    bool contains(int id) const { return slot[static_cast<std::size_t>(id)] >= 0; }
    /// The item with the lowest (cost, id). [Limit: not empty]
    int top() const
    {
        assert(!heap.empty());
        return heap.front().id;
    }

    /// Inserts id, or moves it to its new cost.
    void set(int id, float cost)
    {
        const int at = slot[static_cast<std::size_t>(id)];
        if (at < 0) {
            heap.push_back({cost, id});
            place(static_cast<int>(heap.size()) - 1);
            siftUp(static_cast<int>(heap.size()) - 1);
            return;
        }
        if (heap[static_cast<std::size_t>(at)].cost == cost) {
            return;
        }
        heap[static_cast<std::size_t>(at)].cost = cost;
        siftUp(at);
        siftDown(slot[static_cast<std::size_t>(id)]);
    }

    /// Removes id when present.
    void erase(int id)
    {
        if (slot[static_cast<std::size_t>(id)] >= 0) {
            eraseAt(slot[static_cast<std::size_t>(id)]);
        }
    }

private:
    struct Entry {
        float cost;
        int id;
    };

    void eraseAt(int at)
    {
        const int id = heap[static_cast<std::size_t>(at)].id;
        const int last = static_cast<int>(heap.size()) - 1;
        swapAt(at, last);
        heap.pop_back();
        slot[static_cast<std::size_t>(id)] = -1;
        if (at < static_cast<int>(heap.size())) {
            const int moved = heap[static_cast<std::size_t>(at)].id;
            siftUp(at);
            siftDown(slot[static_cast<std::size_t>(moved)]);
        }
    }

    static bool less(const Entry& a, const Entry& b) { return a.cost < b.cost || (!(b.cost < a.cost) && a.id < b.id); }

    void place(int at) { slot[static_cast<std::size_t>(heap[static_cast<std::size_t>(at)].id)] = at; }

    void swapAt(int a, int b)
    {
        std::swap(heap[static_cast<std::size_t>(a)], heap[static_cast<std::size_t>(b)]);
        place(a);
        place(b);
    }

    void siftUp(int at)
    {
        while (at > 0) {
            const int parent = (at - 1) / 2;
            if (!less(heap[static_cast<std::size_t>(at)], heap[static_cast<std::size_t>(parent)])) {
                return;
            }
            swapAt(at, parent);
            at = parent;
        }
    }

    void siftDown(int at)
    {
        const int n = static_cast<int>(heap.size());
        for (;;) {
            int best = at;
            for (const int child : {2 * at + 1, 2 * at + 2}) {
                if (child < n && less(heap[static_cast<std::size_t>(child)], heap[static_cast<std::size_t>(best)])) {
                    best = child;
                }
            }
            if (best == at) {
                return;
            }
            swapAt(at, best);
            at = best;
        }
    }

    std::vector<Entry> heap;
    std::vector<int> slot; ///< heap position of each item, -1 when absent
};
