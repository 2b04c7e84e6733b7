#pragma once

#include "Worker.h"

#include <cstdint>
#include <vector>

namespace quorrin::afd {

// Where each worker's summary is, by identifier: an open-addressed table, since it is
// asked once for every marking of the file.
class WorkerIndex {
public:
    static constexpr std::uint32_t kAbsent = UINT32_MAX;

    // The position stored for `id`, or kAbsent.
    std::uint32_t find(WorkerId id) const
    {
        if (slots_.empty())
            return kAbsent;
        for (std::size_t i = start(id);; i = (i + 1) & mask()) {
            if (slots_[i].id == id)
                return slots_[i].position;
            if (slots_[i].id == kEmpty)
                return kAbsent;
        }
    }

    void insert(WorkerId id, std::uint32_t position)
    {
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        place(id, position);
        ++count_;
    }

private:
    static constexpr WorkerId kEmpty = UINT64_MAX; // no identifier has 20 digits

    struct Slot {
        WorkerId id = kEmpty;
        std::uint32_t position = 0;
    };

    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t start(WorkerId id) const
    {
        return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ull) >> (64 - shift_));
    }

    void place(WorkerId id, std::uint32_t position)
    {
        std::size_t i = start(id);
        while (slots_[i].id != kEmpty)
            i = (i + 1) & mask();
        slots_[i] = {id, position};
    }

    void grow()
    {
        std::vector<Slot> old;
        old.swap(slots_);
        shift_ = old.empty() ? 6 : shift_ + 1;
        slots_.assign(std::size_t{1} << shift_, Slot{});
        for (const Slot& slot : old)
            if (slot.id != kEmpty)
                place(slot.id, slot.position);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    int shift_ = 0;
};

} // namespace quorrin::afd
