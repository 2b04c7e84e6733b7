#pragma once

#include "Worker.h"

#include <cstdint>
#include <vector>

namespace quorrin::afd {

// How many markings each worker has so far, by identifier: an open-addressed table
// that holds the count beside the identifier, since it is counted into once for every
// marking of the file and one look in memory is all a marking may cost.
class WorkerTally {
public:
    struct Count {
        WorkerId id = kEmpty;
        // A file under its size limit has fewer than 2^32 lines.
        std::uint32_t markings = 0;
        IdKind kind = IdKind::Pis; // CPF once a marking of his names him by CPF
    };

    void add(WorkerId id, IdKind kind, std::uint32_t markings = 1)
    {
        if (slots_.empty())
            grow();
        std::size_t i = start(id);
        while (slots_[i].id != id) {
            if (slots_[i].id == kEmpty) {
                if ((count_ + 1) * 2 > slots_.size()) {
                    grow();
                    add(id, kind, markings);
                    return;
                }
                slots_[i].id = id;
                ++count_;
                break;
            }
            i = (i + 1) & mask();
        }
        Count& slot = slots_[i];
        slot.markings += markings;
        if (kind == IdKind::Cpf)
            slot.kind = IdKind::Cpf;
    }

    // Every worker counted, in no order.
    std::vector<Count> counts() const
    {
        std::vector<Count> counts;
        counts.reserve(count_);
        for (const Count& slot : slots_)
            if (slot.id != kEmpty)
                counts.push_back(slot);
        return counts;
    }

private:
    static constexpr WorkerId kEmpty = UINT64_MAX; // no identifier has 20 digits

    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t start(WorkerId id) const
    {
        return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ull) >> (64 - shift_));
    }

    void grow()
    {
        std::vector<Count> old;
        old.swap(slots_);
        shift_ = old.empty() ? 6 : shift_ + 1;
        slots_.assign(std::size_t{1} << shift_, Count{});
        count_ = 0;
        for (const Count& slot : old)
            if (slot.id != kEmpty)
                add(slot.id, slot.kind, slot.markings);
    }

    std::vector<Count> slots_;
    std::size_t count_ = 0;
    int shift_ = 0;
};

} // namespace quorrin::afd
