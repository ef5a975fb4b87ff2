#include "encode/fewest_codewords.h"

#include "encode/byte_group.h"
#include "encode/cost_vector.h"
#include "encode/numeric_group.h"
#include "encode/text_latches.h"
#include "encode/text_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace pdf417 {

namespace {

using fewest::Step;
using fewest::Trace;

// The search runs forward over input positions, keeping the fewest codewords
// that reach each state before the character at that position:
//  - text: a sub-mode and whether a value waits for its partner (the current
//    codeword is half full and counted already), 8 states;
//  - byte compaction: how many bytes of the current group of six are done;
//  - numeric compaction: how many digits of the current group of 44 are done.
// Every codeword is counted when its first value or byte starts it, so each
// state's cost is exact and a pad value at a mode change costs nothing.
// Text and byte costs sit side by side in vector lanes: one min-plus product
// a character takes every latch and way between text states at once. The
// trace keeps the costs at each position, not the ways; walking back from
// the end, the way into a state is one whose costs add up to its own.
constexpr int kInfinity = 1 << 28;

constexpr int kAlphaIndex = 0;
constexpr int kLowerIndex = 1;
constexpr int kPunctuationIndex = 3;
constexpr int kTextStates = 2 * kSubModeCount;
constexpr int kAlphaEven = 0;  // Alpha on a codeword boundary: where data begins and 900 leads

constexpr int TextState(int subMode, int odd) { return 2 * subMode + odd; }
constexpr int SubModeOf(int state) { return state >> 1; }
constexpr int OddOf(int state) { return state & 1; }

// Codewords that `values` more text values start when `odd` values wait.
constexpr int StartedCodewords(int odd, int values) { return (odd + values + 1) / 2 - odd; }

constexpr int LatchLength(const Latch& latch) { return latch.first < 0 ? 0 : latch.second < 0 ? 1 : 2; }

// Every latch from a text state to another sub-mode: the state it reaches
// and the codewords it starts.
struct LatchEdge {
    int from;
    int target;
    int cost;
};
constexpr int kLatchEdgeCount = kTextStates * (kSubModeCount - 1);
constexpr std::array<LatchEdge, kLatchEdgeCount> kLatchEdges = [] {
    std::array<LatchEdge, kLatchEdgeCount> edges{};
    int k = 0;
    for (int from = 0; from < kTextStates; ++from) {
        for (int to = 0; to < kSubModeCount; ++to) {
            const int length = LatchLength(kLatches[SubModeOf(from)][to]);
            if (length == 0) continue;
            const int odd = OddOf(from);
            edges[k++] = {from, TextState(to, (odd + length) & 1), StartedCodewords(odd, length)};
        }
    }
    return edges;
}();

// Six bytes take five codewords: the sixth byte of a group adds none. Byte
// states are named like numeric ones, by the phase class of their latch's
// position: at position i a state has (i + class) mod 6 bytes in its group.
constexpr int kBytePhases = kByteGroupBytes;
constexpr int ByteClassEnteredAt(int position) {
    const int phase = position % kBytePhases;
    return phase == 0 ? 0 : kBytePhases - phase;
}
constexpr int BytePhase(int position, int byteClass) { return (position + byteClass) % kBytePhases; }

// A group of n digits takes n / 3 + 1 codewords: its 1st, 3rd, 6th, ...,
// 42nd digit each add one. The search follows each numeric state's phase,
// the digits in its current group; the trace names it by the phase class
// of the position of its latch 902: at position i it has (i + class) mod 44
// digits in its current group, so the class stays fixed as digits pass.
constexpr int kNumericPhases = kNumericGroupDigits;
constexpr int DigitCost(int digitsBefore) {
    const int inGroup = digitsBefore % kNumericPhases;
    return inGroup == 0 || (inGroup + 1) % 3 == 0 ? 1 : 0;
}

// kNumericLead[g][h]: the most that k more digits (any k) can cost from
// phase g beyond what they cost from phase h. A numeric state at phase h
// that costs at least this much more than one at phase g can never do
// better, whatever follows; it is dropped, which keeps only a few numeric
// states alive in a long digit run. The pattern repeats every 44 digits, so
// k < 44 covers every k.
using NumericLeadTable = std::array<std::array<std::int8_t, kNumericPhases>, kNumericPhases>;
constexpr NumericLeadTable kNumericLead = [] {
    NumericLeadTable lead{};
    for (int g = 0; g < kNumericPhases; ++g) {
        for (int h = 0; h < kNumericPhases; ++h) {
            int most = 0;
            int difference = 0;
            for (int k = 0; k < kNumericPhases; ++k) {
                difference += DigitCost(g + k) - DigitCost(h + k);
                most = difference > most ? difference : most;
            }
            lead[g][h] = static_cast<std::int8_t>(most);
        }
    }
    return lead;
}();

struct NumericState {
    int cost;
    int phase;  // digits in the current group of 44
};

// The numeric class of a state at `phase` before the digit at a position
// that is `position` mod 44.
int NumericClassOf(int phase, int position) {
    const int numericClass = phase - position;
    return numericClass < 0 ? numericClass + kNumericPhases : numericClass;
}

constexpr std::array<std::int8_t, kNumericPhases> kDigitCost = [] {
    std::array<std::int8_t, kNumericPhases> cost{};
    for (int phase = 0; phase < kNumericPhases; ++phase) cost[phase] = static_cast<std::int8_t>(DigitCost(phase));
    return cost;
}();

// The numeric states of the current digit run, none dominated by another.
struct NumericStates {
    NumericState states[kNumericPhases];
    int count = 0;

    // Adds the state of a latch 902 before the next digit, unless a live
    // state is at least as good; returns whether it was added.
    bool Enter(int cost) {
        for (int k = 0; k < count; ++k) {
            if (states[k].cost + kNumericLead[states[k].phase][0] <= cost) return false;
        }
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            const NumericState live = states[k];
            const bool dominated = live.cost >= cost + kNumericLead[0][live.phase];
            if (!dominated && live.phase != 0) states[kept++] = live;
        }
        states[kept++] = {cost, 0};
        count = kept;
        return true;
    }

    // The next digit passes.
    void AddDigit() {
        for (int k = 0; k < count; ++k) {
            NumericState& state = states[k];
            state.cost += kDigitCost[state.phase];
            state.phase = state.phase + 1 == kNumericPhases ? 0 : state.phase + 1;
        }
    }

    NumericState Best() const {
        NumericState best{kInfinity, 0};
        for (int k = 0; k < count; ++k) {
            if (states[k].cost < best.cost) best = states[k];
        }
        return best;
    }
};

// The source of a numeric latch 902, the cheapest text state or byte class
// before it (found again from the trace), or kStayed when there was none.
constexpr std::uint8_t kStayed = 0xFF;
constexpr std::uint8_t kFromText = 0;
constexpr std::uint8_t kFromByte = 1;

// Step values.
enum Entry : std::uint8_t { kNoEntry, kEnterText, kEnterByte, kEnterNumeric };
enum How : std::uint8_t { kTextValue, kWithAlphaShift, kWithPunctuationShift, kWithByteShift, kAsByte, kAsDigit };
constexpr std::uint8_t kNoLatch = 0xFF;
// A step as one word, its bytes in memory order (by hand: not every standard
// library this builds with has std::bit_cast).
static_assert(sizeof(Step) == sizeof(std::uint32_t));
constexpr std::uint32_t WordOf(const Step& step) {
    if constexpr (std::endian::native == std::endian::little) {
        return std::uint32_t{step.enter} | std::uint32_t{step.latchFrom} << 8 | std::uint32_t{step.latchTo} << 16 |
               std::uint32_t{step.how} << 24;
    } else {
        return std::uint32_t{step.enter} << 24 | std::uint32_t{step.latchFrom} << 16 |
               std::uint32_t{step.latchTo} << 8 | std::uint32_t{step.how};
    }
}
inline Step StepOf(std::uint32_t word) {
    Step step;
    std::memcpy(&step, &word, sizeof step);
    return step;
}
// The commonest step, a text value in the sub-mode already latched, as one word.
constexpr std::uint32_t kPlainValue = WordOf(Step{kNoEntry, kNoLatch, kNoLatch, kTextValue});
constexpr How kTextWays[] = {kTextValue, kWithAlphaShift, kWithPunctuationShift, kWithByteShift};

enum class Kind { kText, kByte, kNumeric };

struct Source {
    Kind kind;
    int index;
};

// Text and byte costs are 16-bit lanes of a CostVector. kUnreachable marks a
// state or a way that does not exist; the sum of two, and one more for a
// latch, fits 16 bits, and every sum is clamped back to it. Real costs stay
// far below it: at most two codewords a character.
constexpr int kUnreachable = 0x3FFF;
static_assert(kTextStates == kCostLanes && kBytePhases <= kCostLanes);
static_assert(2 * kUnreachable + 1 <= INT16_MAX && 2 * kMaxFewestInput < kUnreachable);

using CostRow = std::array<std::int16_t, kCostLanes>;
using CostTable = std::array<CostRow, kCostLanes>;

// kLatchCost[from][to]: the codewords that the latch from text state `from`
// to state `to` starts; 0 to stay.
constexpr CostTable kLatchCost = [] {
    CostTable cost{};
    for (auto& row : cost) row.fill(kUnreachable);
    for (int state = 0; state < kTextStates; ++state) cost[state][state] = 0;
    for (const LatchEdge& edge : kLatchEdges) cost[edge.from][edge.target] = static_cast<std::int16_t>(edge.cost);
    return cost;
}();

// One way to take a character from a text state (after any latch): the
// state it leads to and the codewords it starts; target -1 if impossible.
struct TextWay {
    int target;
    int cost;
};

constexpr TextWay WayOf(int from, How how, unsigned subModes) {
    const int subMode = SubModeOf(from);
    const int odd = OddOf(from);
    switch (how) {
        case kTextValue:
            if ((subModes >> subMode) & 1) return {TextState(subMode, 1 - odd), 1 - odd};
            break;
        case kWithAlphaShift:
            if (subMode == kLowerIndex && (subModes & kAlpha)) return {from, 1};
            break;
        case kWithPunctuationShift:
            if (subMode != kPunctuationIndex && (subModes & kPunctuation)) return {from, 1};
            break;
        case kWithByteShift: {
            // 913 needs a codeword boundary. The pad value 29 is a shift in
            // Alpha, Lower and Mixed, which the shifted byte takes up; in
            // Punctuation it is the latch to Alpha, where text then resumes.
            const int resumed = odd && subMode == kPunctuationIndex ? kAlphaIndex : subMode;
            return {TextState(resumed, 0), 2};
        }
        default: break;
    }
    return {-1, 0};
}

// One character's ways between text states: kCharacterCost[subModes][from]
// [to], the fewest codewords that a character with these sub-modes starts
// on its way from text state `from` to state `to`, a latch before it
// included; costInto, the same by target, for the walk back; and step,
// the character's step (its latch and way) that this cost takes. Every
// subModes set of the text table is a subset of the four sub-mode bits.
constexpr unsigned kSubModeSets = 1 << kSubModeCount;

struct CharacterWays {
    std::array<CostTable, kSubModeSets> cost{};
    std::array<CostTable, kSubModeSets> costInto{};
    std::array<std::array<std::array<Step, kTextStates>, kTextStates>, kSubModeSets> step{};
};

constexpr CharacterWays kCharacterWays = [] {
    CharacterWays ways;
    for (unsigned subModes = 0; subModes < kSubModeSets; ++subModes) {
        for (int from = 0; from < kTextStates; ++from) {
            CostRow& row = ways.cost[subModes][from];
            row.fill(kUnreachable);
            for (int latched = 0; latched < kTextStates; ++latched) {
                const int latch = kLatchCost[from][latched];
                if (latch == kUnreachable) continue;
                for (How how : kTextWays) {
                    const TextWay way = WayOf(latched, how, subModes);
                    if (way.target >= 0 && latch + way.cost < row[way.target]) {
                        row[way.target] = static_cast<std::int16_t>(latch + way.cost);
                        const bool stayed = latched == from;
                        ways.step[subModes][from][way.target] = {
                            kNoEntry, stayed ? kNoLatch : static_cast<std::uint8_t>(SubModeOf(from)),
                            stayed ? kNoLatch : static_cast<std::uint8_t>(SubModeOf(latched)), how};
                    }
                }
            }
            for (int to = 0; to < kTextStates; ++to) ways.costInto[subModes][to][from] = row[to];
        }
    }
    return ways;
}();
constexpr const auto& kCharacterCost = kCharacterWays.cost;

// The sub-modes of every byte value; none for those that text cannot hold.
constexpr std::array<std::uint8_t, 256> kSubModesOf = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t c = 0; c < kTextTable.size(); ++c) table[c] = kTextTable[c].subModes;
    return table;
}();

// kByteCostAt[p % 6]: what the byte before position p adds to each byte
// class: one codeword, none for the sixth byte of a group.
constexpr std::array<CostRow, kBytePhases> kByteCostAt = [] {
    std::array<CostRow, kBytePhases> table{};
    for (int p = 0; p < kBytePhases; ++p) {
        table[p].fill(1);
        table[p][ByteClassEnteredAt(p)] = 0;
    }
    return table;
}();

// kOnlyLane[k]: 0 in lane k, kUnreachable in the others; added to a
// broadcast cost, it offers that cost to lane k alone.
constexpr std::array<CostRow, kCostLanes> kOnlyLane = [] {
    std::array<CostRow, kCostLanes> table{};
    for (int k = 0; k < kCostLanes; ++k) {
        table[k].fill(kUnreachable);
        table[k][k] = 0;
    }
    return table;
}();

// kByteEntryAt[p % 6]: kOnlyLane of the byte class that a latch at
// position p enters.
constexpr std::array<CostRow, kBytePhases> kByteEntryAt = [] {
    std::array<CostRow, kBytePhases> table{};
    for (int p = 0; p < kBytePhases; ++p) table[p] = kOnlyLane[ByteClassEnteredAt(p)];
    return table;
}();

CostVector LoadRow(const CostRow& row) { return LoadCosts(row.data()); }

template <int Lane>
CostVector BroadcastLane(CostVector v) {
    return {__builtin_shufflevector(v.lanes, v.lanes, Lane, Lane, Lane, Lane, Lane, Lane, Lane, Lane)};
}

// The min-plus product of the costs with a table: the cheapest way from
// any state to each state. Unrolled so that each broadcast is one shuffle.
template <std::size_t... From>
[[gnu::always_inline]] inline CostVector MinPlus(CostVector costs, const CostTable& table,
                                                 std::index_sequence<From...>) {
    CostVector next = Broadcast(kUnreachable);
    ((next = Min(next, Add(BroadcastLane<From>(costs), LoadRow(table[From])))), ...);
    return next;
}

[[gnu::always_inline]] inline CostVector MinPlus(CostVector costs, const CostTable& table) {
    return MinPlus(costs, table, std::make_index_sequence<kTextStates>());
}

// Offers `cost` to lane k: the latch into a mode's state from another mode.
CostVector OfferToLane(CostVector costs, int k, int cost) {
    return Min(costs, Add(Broadcast(cost), LoadRow(kOnlyLane[k])));
}

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

TextCharacter Lookup(std::uint8_t c) { return c < kTextTable.size() ? kTextTable[c] : TextCharacter{}; }

// Fills the trace from the input's start to its end; returns where the
// cheapest encoding ends. Each position first takes the mode latches, each
// from the cheapest state of another mode before any latch there, then the
// character. Text resumes in Alpha after 900; a latch out of text pads a
// waiting value, which costs nothing as its codeword is counted.
Source Search(std::span<const std::uint8_t> data, Trace* trace) {
    const int n = static_cast<int>(data.size());
    CostVector text = OfferToLane(Broadcast(kUnreachable), kAlphaEven, 0);
    CostVector bytes = Broadcast(kUnreachable);
    NumericStates numeric;
    int bytePhase = 0;  // i % 6
    const CostVector one = Broadcast(1);

    for (int i = 0;; ++i) {
        Trace& here = trace[i];
        // The cheapest state of each mode, in every lane: the latches into the
        // other modes follow without a round trip through scalar registers.
        const CostVector textMin = SpreadMin(text);
        const CostVector byteMin = SpreadMin(bytes);
        // The cost of a latch into text or bytes, from the other modes.
        CostVector textLatch = Add(byteMin, one);
        CostVector byteLatch = Add(textMin, one);
        int bestNumeric = kUnreachable;
        int bestClass = 0;
        if (numeric.count > 0) {
            const NumericState best = numeric.Best();
            bestNumeric = best.cost;
            bestClass = NumericClassOf(best.phase, i % kNumericPhases);
            const CostVector numericLatch = Broadcast(bestNumeric + 1);
            textLatch = Min(textLatch, numericLatch);
            byteLatch = Min(byteLatch, numericLatch);
        }
        StoreCosts(text, here.text);
        StoreCosts(bytes, here.bytes);
        here.numeric = static_cast<std::int16_t>(bestNumeric);
        here.numericClass = static_cast<std::uint8_t>(bestClass);
        if (i == n) {
            const int bestText = textMin[0];
            const int bestByte = byteMin[0];
            if (bestNumeric < bestText && bestNumeric < bestByte) return {Kind::kNumeric, bestClass};
            if (bestByte < bestText) return {Kind::kByte, FirstLaneOf(bytes, bestByte)};
            return {Kind::kText, FirstLaneOf(text, bestText)};
        }
        const std::uint8_t c = data[i];

        text = Min(text, Add(textLatch, LoadRow(kOnlyLane[kAlphaEven])));
        here.alphaLatched = static_cast<std::int16_t>(text[kAlphaEven]);
        bytes = Min(bytes, Add(byteLatch, LoadRow(kByteEntryAt[bytePhase])));
        if (IsDigit(c)) {
            const int bestText = textMin[0];
            const int bestByte = byteMin[0];
            const bool fromText = bestText <= bestByte;
            const bool entered = numeric.Enter((fromText ? bestText : bestByte) + 1);
            here.numericEntry = !entered ? kStayed : fromText ? kFromText : kFromByte;
            numeric.AddDigit();
        } else {
            numeric.count = 0;
        }

        text = MinPlus(text, kCharacterCost[kSubModesOf[c]]);
        bytePhase = bytePhase + 1 == kBytePhases ? 0 : bytePhase + 1;
        bytes = Min(Add(bytes, LoadRow(kByteCostAt[bytePhase])), Broadcast(kUnreachable));
    }
}

Source CheapestText(const Trace& here) {
    const CostVector text = LoadCosts(here.text);
    return {Kind::kText, FirstLaneOf(text, HorizontalMin(text))};
}

Source CheapestByte(const Trace& here) {
    const CostVector bytes = LoadCosts(here.bytes);
    return {Kind::kByte, FirstLaneOf(bytes, HorizontalMin(bytes))};
}

Source CheapestNumeric(const Trace& here) { return {Kind::kNumeric, here.numericClass}; }

// How text state `to` was reached with `cost` codewords by the character
// whose sub-modes are `subModes`, from the text costs before it: the state
// it left, and the character's step.
struct TextMove {
    int from;
    Step step;
};

TextMove FindTextMove(const Trace& before, unsigned subModes, int to, int cost) {
    // The commonest way first, a value in the sub-mode already latched: a
    // branch that the processor predicts well, so the walk back runs ahead.
    const int partner = to ^ 1;
    const int partnerCost = partner == kAlphaEven ? before.alphaLatched : before.text[partner];
    if (((subModes >> SubModeOf(to)) & 1) && partnerCost + OddOf(to) == cost) {
        return {partner, StepOf(kPlainValue)};
    }
    // The costs after the latch 900, from which the character moved on.
    CostVector costs = LoadCosts(before.text);
    costs.Set(kAlphaEven, before.alphaLatched);
    const int from = FirstLaneOf(Add(costs, LoadRow(kCharacterWays.costInto[subModes][to])), cost);
    return {from, kCharacterWays.step[subModes][from][to]};
}

// Whether the state at position i (after its mode latches) was entered by
// a mode latch there, and from where; a state's cost there is read from the
// trace, so a latch is recognised by its lower cost.
bool EnteredFrom(Source state, int i, const Trace& here, Entry& entered, Source& from) {
    if (state.kind == Kind::kText && state.index == kAlphaEven) {
        if (here.alphaLatched >= here.text[kAlphaEven]) return false;
        entered = kEnterText;
        from = here.alphaLatched == here.numeric + 1 ? CheapestNumeric(here) : CheapestByte(here);
        return true;
    }
    if (state.kind == Kind::kByte && BytePhase(i, state.index) == 0) {
        const int bestText = HorizontalMin(LoadCosts(here.text));
        if (std::min<int>(bestText, here.numeric) + 1 >= here.bytes[state.index]) return false;
        entered = kEnterByte;
        from = bestText <= here.numeric ? CheapestText(here) : CheapestNumeric(here);
        return true;
    }
    if (state.kind == Kind::kNumeric && (i + state.index) % kNumericPhases == 0 && here.numericEntry != kStayed) {
        entered = kEnterNumeric;
        from = here.numericEntry == kFromText ? CheapestText(here) : CheapestByte(here);
        return true;
    }
    return false;
}

// Walks the trace back from the end and writes each character's step: a
// run of one mode at a time, back to the mode latch that began it.
void Plan(Source end, std::span<const std::uint8_t> data, const Trace* trace, Step* plan) {
    Source state = end;
    int i = static_cast<int>(data.size());
    while (i > 0) {
        Entry entered = kNoEntry;
        Source from = state;
        if (state.kind == Kind::kText) {
            do {
                --i;
                const TextMove move =
                    FindTextMove(trace[i], kSubModesOf[data[i]], state.index, trace[i + 1].text[state.index]);
                plan[i] = move.step;
                state.index = move.from;
            } while (!EnteredFrom(state, i, trace[i], entered, from) && i > 0);
        } else {
            const Step step = {kNoEntry, kNoLatch, kNoLatch, state.kind == Kind::kByte ? kAsByte : kAsDigit};
            do {
                --i;
                plan[i] = step;
            } while (!EnteredFrom(state, i, trace[i], entered, from) && i > 0);
        }
        if (entered != kNoEntry) {
            plan[i].enter = entered;
            state = from;
        }
    }
}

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
    int i = 0;
    for (; length - i >= kByteGroupBytes; i += kByteGroupBytes) {
        Codeword group[kByteGroupCodewords];
        CompactByteGroup(bytes + i, group);
        for (Codeword codeword : group) emitter.Put(codeword);
    }
    for (; i < length; ++i) emitter.Put(bytes[i]);
}

void EmitDigits(Emitter& emitter, const std::uint8_t* digits, int length) {
    emitter.Put(kModeNumeric);
    for (int i = 0; i < length; i += kNumericGroupDigits) {
        const int n = length - i < kNumericGroupDigits ? length - i : kNumericGroupDigits;
        Codeword group[kMaxNumericGroupCodewords];
        const int produced = CompactNumericGroup(digits + i, n, group);
        for (int k = 0; k < produced; ++k) emitter.Put(group[k]);
    }
}

int Emit(std::span<const std::uint8_t> data, const Step* plan, Codeword* out, int capacity) {
    const int n = static_cast<int>(data.size());
    Emitter emitter{out, capacity};
    for (int i = 0; i < n;) {
        const Step& step = plan[i];
        if (WordOf(step) == kPlainValue) {
            emitter.Value(Lookup(data[i]).value);
            ++i;
            continue;
        }
        if (step.enter == kEnterByte || step.enter == kEnterNumeric) {
            emitter.Boundary();
            const bool bytes = step.enter == kEnterByte;
            const int length = RunLength(plan, i, n, bytes ? kAsByte : kAsDigit);
            if (bytes) {
                EmitBytes(emitter, data.data() + i, length);
            } else {
                EmitDigits(emitter, data.data() + i, length);
            }
            i += length;
            continue;
        }
        if (step.enter == kEnterText) emitter.Put(kModeText);
        if (step.latchFrom != kNoLatch) {
            const Latch latch = kLatches[step.latchFrom][step.latchTo];
            emitter.Value(latch.first);
            if (latch.second >= 0) emitter.Value(latch.second);
        }
        const std::uint8_t c = data[i];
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
        ++i;
    }
    emitter.Boundary();
    return emitter.count;
}

}  // namespace

int CompactFewest(std::span<const std::uint8_t> data, FewestWorkspace& work, Codeword* out, int capacity) {
    if (data.size() > static_cast<std::size_t>(kMaxFewestInput)) return kFewestInputTooLong;
    const Source end = Search(data, work.trace);
    Plan(end, data, work.trace, work.plan);
    return Emit(data, work.plan, out, capacity);
}

}  // namespace pdf417
