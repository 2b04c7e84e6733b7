#pragma once

#include "Worker.h"

#include <cstdint>
#include <vector>

namespace quorrin::afd {

// How many markings each worker has so far, by identifier: an open-addressed table
// that holds the counts beside the identifier, since it is counted into once for every
// marking of the file and one look in memory is all a marking may cost.
class WorkerTally {
public:
    struct Count {
        WorkerId id = kEmpty;
        // A file under its size limit has fewer than 2^32 lines.
        std::uint32_t markings = 0; // each minute once, as long as his markings go forward
        std::uint32_t repeated = 0; // markings of the minute of his marking before
        std::int64_t first = 0, last = 0; // his first and last marking's time, in the file's order
        TaxId::Kind kind = TaxId::Kind::Pis; // CPF once a marking of his names him by CPF
        // A marking of his went back in time (a clock set back, files joined out of
        // order): a repetition may then be far from what it repeats, and `markings`
        // counts it.
        bool backwards = false;
    };

    // Counts a marking at `time` (minutes); true when the worker is new.
    bool add(WorkerId id, TaxId::Kind kind, std::int64_t time)
    {
        Count& slot = find(id);
        const bool added = slot.markings == 0;
        if (added) {
            slot.first = time;
            ++slot.markings;
        } else if (time == slot.last) {
            ++slot.repeated;
        } else {
            slot.backwards = slot.backwards || time < slot.last;
            ++slot.markings;
        }
        slot.last = time;
        if (kind == TaxId::Kind::Cpf)
            slot.kind = TaxId::Kind::Cpf;
        return added;
    }

    // Adds the counts of the markings that followed these, as `later` counted them.
    void append(const Count& later)
    {
        Count& slot = find(later.id);
        if (slot.markings == 0) {
            slot = later;
            return;
        }
        slot.markings += later.markings;
        slot.repeated += later.repeated;
        if (later.first == slot.last) {
            --slot.markings;
            ++slot.repeated;
        }
        slot.backwards = slot.backwards || later.backwards || later.first < slot.last;
        slot.last = later.last;
        if (later.kind == TaxId::Kind::Cpf)
            slot.kind = TaxId::Kind::Cpf;
    }

    std::size_t size() const { return count_; }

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

    // The worker's slot, made (with no markings) when he is new.
    Count& find(WorkerId id)
    {
        if (slots_.empty())
            grow();
        std::size_t i = start(id);
        while (slots_[i].id != id) {
            if (slots_[i].id == kEmpty) {
                if ((count_ + 1) * 2 > slots_.size()) {
                    grow();
                    return find(id);
                }
                slots_[i].id = id;
                ++count_;
                break;
            }
            i = (i + 1) & mask();
        }
        return slots_[i];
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
                find(slot.id) = slot;
    }

    std::vector<Count> slots_;
    std::size_t count_ = 0;
    int shift_ = 0;
};

} // namespace quorrin::afd
