// An ECI designator (927 n, 926 a b or 925 n) that stands between two
// characters of the data the fewest-codeword search encodes.
//
// A reader keeps its mode and text sub-mode across a designator, so the
// search carries a text state over it when it is on a codeword boundary
// (the pad value of a waiting one would be a shift that readers keep over
// the designator), and a numeric run, whose group ends there. A byte run
// ends there: readers misread a byte group cut by a designator. After a
// state that ends, a mode is latched anew from the cheapest state of any
// mode before the designator.
#ifndef PDF417_ENCODE_FEWEST_DESIGNATOR_H
#define PDF417_ENCODE_FEWEST_DESIGNATOR_H

#include "encode/codeword_stream.h"

#include <cstddef>
#include <span>

namespace pdf417::fewest {

struct Designator {
    int position;             // the index of the character it precedes (the data's size: after the last)
    int length;               // its codewords, 2 or 3
    Codeword codewords[3];
};

// Designators in the order of their positions; several may share one.
// Walked forward by the search and the emission, back by the walk back.
class Designators {
public:
    explicit Designators(std::span<const Designator> all) : all_(all) {}
    std::span<const Designator> All() const { return all_; }
    bool Any() const { return !all_.empty(); }
    // Whether any stands at `position`; positions asked in rising order.
    bool AtForward(int position) {
        while (next_ < all_.size() && all_[next_].position < position) ++next_;
        return next_ < all_.size() && all_[next_].position == position;
    }

    // The same with positions asked in falling order.
    bool AtBackward(int position) {
        while (back_ > 0 && all_[back_ - 1].position > position) --back_;
        return back_ > 0 && all_[back_ - 1].position == position;
    }

private:
    std::span<const Designator> all_;
    std::size_t next_ = 0;
    std::size_t back_ = all_.size();
};

}  // namespace pdf417::fewest

#endif
