#include "encode/fewest/emit.h"

#include "encode/byte_group.h"
#include "encode/fewest/step.h"
#include "encode/numeric_group.h"
#include "encode/text_latches.h"
#include "encode/text_table.h"

namespace pdf417::fewest {

namespace {

TextCharacter Lookup(std::uint8_t c) { return c < kTextTable.size() ? kTextTable[c] : TextCharacter{}; }

// Collects text values in pairs and stores codewords while there is room,
// counting every one.
struct Emitter {
    Codeword* out;
    int capacity;
    int count = 0;
    int pending = -1;

    void Put(Codeword codeword) {
        if (count < capacity) out[count] = codeword;
        ++count;
    }
    void Value(int value) {
        if (pending < 0) {
            pending = value;
        } else {
            Put(30 * pending + value);
            pending = -1;
        }
    }
    void Boundary() {
        if (pending >= 0) Value(kPadValue);
    }
};

// The length of the run of steps of kind `how` that starts at `start`.
int RunLength(const Step* plan, int start, int n, How how) {
    int end = start + 1;
    while (end < n && plan[end].enter == kNoEntry && plan[end].how == how) ++end;
    return end - start;
}

void EmitBytes(Emitter& emitter, const std::uint8_t* bytes, int length) {
    emitter.Put(length % kByteGroupBytes == 0 ? kLatchByteMultipleOf6 : kModeByte);
    const int groups = length / kByteGroupBytes;
    int i = 0;
    if (emitter.count + groups * kByteGroupCodewords <= emitter.capacity) {
        // The groups fit: straight into place.
        for (; length - i >= kByteGroupBytes; i += kByteGroupBytes) {
            CompactByteGroup(bytes + i, emitter.out + emitter.count);
            emitter.count += kByteGroupCodewords;
        }
    }
    for (; length - i >= kByteGroupBytes; i += kByteGroupBytes) {
        Codeword group[kByteGroupCodewords];
        CompactByteGroup(bytes + i, group);
        for (Codeword codeword : group) emitter.Put(codeword);
    }
    for (; i < length; ++i) emitter.Put(bytes[i]);
}

// A numeric run, or its part after a designator, which goes on without a latch.
void EmitDigits(Emitter& emitter, const std::uint8_t* digits, int length, bool latch) {
    if (latch) emitter.Put(kModeNumeric);
    for (int i = 0; i < length; i += kNumericGroupDigits) {
        const int n = length - i < kNumericGroupDigits ? length - i : kNumericGroupDigits;
        Codeword group[kMaxNumericGroupCodewords];
        const int produced = CompactNumericGroup(digits + i, n, group);
        for (int k = 0; k < produced; ++k) emitter.Put(group[k]);
    }
}

// One character of a text run, with the mode latch, sub-mode latch or
// shift before it.
void EmitTextStep(Emitter& emitter, const Step& step, std::uint8_t c) {
    if (step.enter == kEnterText) emitter.Put(kModeText);
    if (step.latchFrom != kNoLatch) {
        const Latch latch = kLatches[step.latchFrom][step.latchTo];
        emitter.Value(latch.first);
        if (latch.second >= 0) emitter.Value(latch.second);
    }
    switch (step.how) {
        case kWithAlphaShift: emitter.Value(kAlphaShift); break;
        case kWithPunctuationShift: emitter.Value(kPunctuationShift); break;
        default: break;
    }
    if (step.how == kWithByteShift) {
        emitter.Boundary();
        emitter.Put(kShiftByte);
        emitter.Put(c);
    } else {
        emitter.Value(Lookup(c).value);
    }
}

// The designators before character i (or after the last), each on a
// codeword boundary: a waiting value is padded first.
void EmitDesignators(Emitter& emitter, std::span<const Designator>& rest, int i) {
    if (rest.empty() || rest.front().position != i) return;
    emitter.Boundary();
    for (; !rest.empty() && rest.front().position == i; rest = rest.subspan(1)) {
        for (int k = 0; k < rest.front().length; ++k) emitter.Put(rest.front().codewords[k]);
    }
}

}  // namespace

int EmitNumeric(std::span<const std::uint8_t> digits, Codeword* out, int capacity) {
    Emitter emitter{out, capacity};
    EmitDigits(emitter, digits.data(), static_cast<int>(digits.size()), true);
    return emitter.count;
}

int Emit(std::span<const std::uint8_t> data, Designators designators, const Step* plan, Codeword* out,
         int capacity) {
    const int n = static_cast<int>(data.size());
    Emitter emitter{out, capacity};
    std::span<const Designator> rest = designators.All();
    for (int i = 0; i < n;) {
        if (!rest.empty()) [[unlikely]] EmitDesignators(emitter, rest, i);
        const Step& step = plan[i];
        if (WordOf(step) == kPlainValue) {
            emitter.Value(Lookup(data[i]).value);
            ++i;
            continue;
        }
        if (step.enter == kEnterByte) {
            emitter.Boundary();
            const int length = ByteRunLength(step);
            EmitBytes(emitter, data.data() + i, length);
            i += length;
            continue;
        }
        const bool goesOn = step.enter == kNoEntry && step.how == kAsDigit;  // after a designator
        if (step.enter == kEnterNumeric || goesOn) {
            emitter.Boundary();
            // A run ends at the next designator.
            const int end = rest.empty() ? n : rest.front().position;
            const int length = RunLength(plan, i, end, kAsDigit);
            EmitDigits(emitter, data.data() + i, length, !goesOn);
            i += length;
            continue;
        }
        EmitTextStep(emitter, step, data[i]);
        ++i;
    }
    EmitDesignators(emitter, rest, n);
    emitter.Boundary();
    return emitter.count;
}

}  // namespace pdf417::fewest
