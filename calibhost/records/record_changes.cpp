#include "record_changes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <functional>

namespace calibhost {
namespace {

using host::CalibChannel;
using host::CalibComponent;
using host::CalibLevel;
using host::CalibTable;

// ---- Values as the file writes them ----

bool SameNumber(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameText(const CString& a, const CString& b) { return std::wcscmp(a.GetString(), b.GetString()) == 0; }

bool SameLevel(const CalibLevel& a, const CalibLevel& b) {
    return (a.used != 0) == (b.used != 0) && a.runId == b.runId && SameNumber(a.time, b.time) &&
           SameNumber(a.height, b.height) && SameNumber(a.area, b.area) && SameNumber(a.amount, b.amount) &&
           SameNumber(a.hostValue, b.hostValue) && SameText(a.assayPath, b.assayPath);
}

// FNV-1a over what the file writes of a level: equal levels have equal digests.
class Digest {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) m_value = (m_value ^ bytes[i]) * 0x100000001b3ULL;
    }
    void Add(double value) {
        if (std::isnan(value)) value = NAN;  // every NaN is written as null
        Add(&value, sizeof value);
    }
    void Add(const CalibLevel& level) {
        const unsigned char used = level.used != 0;
        Add(&used, 1);
        Add(&level.runId, sizeof level.runId);
        for (double value : {level.time, level.height, level.area, level.amount, level.hostValue}) Add(value);
        const wchar_t* path = level.assayPath.GetString();
        Add(path, (std::wcslen(path) + 1) * sizeof(wchar_t));
    }
    std::uint64_t Value() const { return m_value; }

private:
    std::uint64_t m_value = 0xcbf29ce484222325ULL;
};

std::uint64_t LevelDigest(const CalibLevel& level) {
    Digest digest;
    digest.Add(level);
    return digest.Value();
}

std::uint64_t LevelsDigest(const CalibComponent& component) {
    Digest digest;
    for (const CalibLevel& level : component.levels) digest.Add(level);
    const std::size_t count = component.levels.size();
    digest.Add(&count, sizeof count);
    return digest.Value();
}

// ---- Matching two sequences ----

struct Match {
    std::size_t before, after;
};

// Beyond this many insertions and deletions between the common start and end, the rest of
// two sequences is left unmatched (then paired place by place): the walk takes time and
// memory that grow with their square.
const long kMaxEdits = 1000;

// Appends the matches of a longest common subsequence of before[b0, b0 + n) and
// after[a0, a0 + m), by Myers' walk along the diagonals of the edit graph, or none when more
// than kMaxEdits edits separate them.
template <class Same>
void MatchMiddle(std::size_t b0, long n, std::size_t a0, long m, const Same& same, std::vector<Match>& matches) {
    if (n == 0 || m == 0) return;
    const long most = std::min(n + m, kMaxEdits);
    const long offset = most + 1;
    std::vector<long> v(static_cast<std::size_t>(2 * most + 3), 0);
    std::vector<std::vector<long>> trace;
    long edits = -1;
    for (long d = 0; d <= most && edits < 0; ++d) {
        trace.push_back(v);
        for (long k = -d; k <= d; k += 2) {
            long x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1]
                                                                                   : v[offset + k - 1] + 1;
            long y = x - k;
            while (x < n && y < m && same(b0 + x, a0 + y)) ++x, ++y;
            v[offset + k] = x;
            if (x >= n && y >= m) {
                edits = d;
                break;
            }
        }
    }
    if (edits < 0) return;
    std::vector<Match> found;
    long x = n, y = m;
    for (long d = edits; d >= 0; --d) {
        const std::vector<long>& w = trace[static_cast<std::size_t>(d)];
        const long k = x - y;
        const long previousK =
            (k == -d || (k != d && w[offset + k - 1] < w[offset + k + 1])) ? k + 1 : k - 1;
        const long previousX = w[offset + previousK];
        const long previousY = previousX - previousK;
        while (x > previousX && y > previousY) {
            --x, --y;
            found.push_back({b0 + x, a0 + y});
        }
        x = previousX;
        y = previousY;
    }
    matches.insert(matches.end(), found.rbegin(), found.rend());
}

// The matches of a longest common subsequence of before[0, n) and after[0, m): the common
// start and end, and between them Myers' walk over the digests (confirmed by `same`).
template <class Same, class Digests>
std::vector<Match> MatchSequences(std::size_t n, std::size_t m, const Same& same, const Digests& digestBefore,
                                  const Digests& digestAfter) {
    std::vector<Match> matches;
    std::size_t start = 0;
    while (start < n && start < m && same(start, start)) {
        matches.push_back({start, start});
        ++start;
    }
    std::size_t end = 0;
    while (end < n - start && end < m - start && same(n - 1 - end, m - 1 - end)) ++end;
    const long middleBefore = static_cast<long>(n - start - end), middleAfter = static_cast<long>(m - start - end);
    if (middleBefore > 0 && middleAfter > 0) {
        std::vector<std::uint64_t> before(static_cast<std::size_t>(middleBefore)), after(static_cast<std::size_t>(middleAfter));
        for (std::size_t i = 0; i < before.size(); ++i) before[i] = digestBefore(start + i);
        for (std::size_t j = 0; j < after.size(); ++j) after[j] = digestAfter(start + j);
        MatchMiddle(start, middleBefore, start, middleAfter,
                    [&](std::size_t i, std::size_t j) { return before[i - start] == after[j - start] && same(i, j); },
                    matches);
    }
    for (std::size_t i = end; i > 0; --i) matches.push_back({n - i, m - i});
    return matches;
}

// Walks two sequences in order: onMatch(before, after) for each match, and onGap(beforeFrom,
// beforeTo, afterFrom, afterTo) for each stretch between matches (and before the first and
// after the last) that holds anything.
template <class OnMatch, class OnGap>
void Walk(const std::vector<Match>& matches, std::size_t n, std::size_t m, const OnMatch& onMatch, const OnGap& onGap) {
    std::size_t i = 0, j = 0;
    for (const Match& match : matches) {
        if (match.before > i || match.after > j) onGap(i, match.before, j, match.after);
        onMatch(match.before, match.after);
        i = match.before + 1;
        j = match.after + 1;
    }
    if (i < n || j < m) onGap(i, n, j, m);
}

using DigestOf = std::function<std::uint64_t(std::size_t)>;
const DigestOf kNoDigest = [](std::size_t) { return std::uint64_t(0); };

// ---- The changes ----

std::wstring NameOf(const CalibComponent& component) {
    return std::wstring(component.name.GetString(), std::wcslen(component.name.GetString()));
}

class ChangeList {
public:
    explicit ChangeList(std::vector<TrailChange>& out) : m_out(out) {}

    // Member changes of a component (name first), and of its levels when both are given.
    void Component(std::int32_t channel, const CalibComponent& before, const CalibComponent& after) {
        const std::wstring name = NameOf(before);
        const auto member = [&](const char* key, TrailValue old, TrailValue now) {
            TrailChange& change = Add(channel, name);
            change.member = key;
            change.oldValue = std::move(old);
            change.newValue = std::move(now);
        };
        if (!SameText(before.name, after.name))
            member("name", TrailValue::Text(before.name), TrailValue::Text(after.name));
        if (before.model != after.model) member("model", TrailValue::Integer(before.model), TrailValue::Integer(after.model));
        const struct {
            const char* key;
            double CalibComponent::*field;
        } numbers[] = {{"k0", &CalibComponent::k0}, {"k1", &CalibComponent::k1}, {"k2", &CalibComponent::k2},
                       {"k3", &CalibComponent::k3}, {"extra", &CalibComponent::extra}};
        for (const auto& number : numbers)
            if (!SameNumber(before.*number.field, after.*number.field))
                member(number.key, TrailValue::Number(before.*number.field), TrailValue::Number(after.*number.field));
    }

    // The levels matched as sequences of equal records; in each stretch between, the levels of
    // one run (matched as a sequence of run ids) are one level changed, and what is left over
    // at one place is paired place by place, the rest removed or added.
    void Levels(std::int32_t channel, const CalibComponent& before, const CalibComponent& after) {
        const std::wstring name = NameOf(before);
        const CalibLevel* b = before.levels.begin();
        const CalibLevel* a = after.levels.begin();
        const std::vector<Match> matches = MatchSequences(
            before.levels.size(), after.levels.size(), [&](std::size_t i, std::size_t j) { return SameLevel(b[i], a[j]); },
            DigestOf([&](std::size_t i) { return LevelDigest(b[i]); }),
            DigestOf([&](std::size_t j) { return LevelDigest(a[j]); }));
        const auto leftOver = [&](std::size_t i0, std::size_t i1, std::size_t j0, std::size_t j1) {
            const std::size_t paired = std::min(i1 - i0, j1 - j0);
            for (std::size_t p = 0; p < paired; ++p) LevelMembers(channel, name, i0 + p, b[i0 + p], a[j0 + p]);
            for (std::size_t i = i0 + paired; i < i1; ++i) Level(channel, name, i, b[i]).removedLevel = b[i];
            for (std::size_t j = j0 + paired; j < j1; ++j) Level(channel, name, j, a[j]).addedLevel = a[j];
        };
        const auto stretch = [&](std::size_t i0, std::size_t i1, std::size_t j0, std::size_t j1) {
            const std::vector<Match> runs = MatchSequences(
                i1 - i0, j1 - j0, [&](std::size_t i, std::size_t j) { return b[i0 + i].runId == a[j0 + j].runId; },
                DigestOf([&](std::size_t i) { return static_cast<std::uint64_t>(b[i0 + i].runId); }),
                DigestOf([&](std::size_t j) { return static_cast<std::uint64_t>(a[j0 + j].runId); }));
            Walk(
                runs, i1 - i0, j1 - j0,
                [&](std::size_t i, std::size_t j) { LevelMembers(channel, name, i0 + i, b[i0 + i], a[j0 + j]); },
                [&](std::size_t k0, std::size_t k1, std::size_t l0, std::size_t l1) {
                    leftOver(i0 + k0, i0 + k1, j0 + l0, j0 + l1);
                });
        };
        Walk(matches, before.levels.size(), after.levels.size(), [](std::size_t, std::size_t) {}, stretch);
    }

    void Removed(std::int32_t channel, const CalibComponent& component) {
        Add(channel, NameOf(component)).removedComponent = component;
    }
    void Added(std::int32_t channel, const CalibComponent& component) {
        Add(channel, NameOf(component)).addedComponent = component;
    }

private:
    TrailChange& Add(std::int32_t channel, const std::wstring& component) {
        m_out.emplace_back();
        m_out.back().channel = channel;
        m_out.back().component = component;
        return m_out.back();
    }
    TrailChange& Level(std::int32_t channel, const std::wstring& component, std::size_t index, const CalibLevel& level) {
        TrailChange& change = Add(channel, component);
        change.level = static_cast<std::int32_t>(index + 1);
        change.runId = level.runId;
        return change;
    }

    void LevelMembers(std::int32_t channel, const std::wstring& component, std::size_t index, const CalibLevel& before,
                      const CalibLevel& after) {
        const auto member = [&](const char* key, TrailValue old, TrailValue now) {
            TrailChange& change = Level(channel, component, index, before);
            change.member = key;
            change.oldValue = std::move(old);
            change.newValue = std::move(now);
        };
        if ((before.used != 0) != (after.used != 0))
            member("used", TrailValue::Bool(before.used != 0), TrailValue::Bool(after.used != 0));
        if (before.runId != after.runId) member("runId", TrailValue::Integer(before.runId), TrailValue::Integer(after.runId));
        const struct {
            const char* key;
            double CalibLevel::*field;
        } numbers[] = {{"time", &CalibLevel::time},     {"height", &CalibLevel::height},
                       {"area", &CalibLevel::area},     {"amount", &CalibLevel::amount},
                       {"hostValue", &CalibLevel::hostValue}};
        for (const auto& number : numbers)
            if (!SameNumber(before.*number.field, after.*number.field))
                member(number.key, TrailValue::Number(before.*number.field), TrailValue::Number(after.*number.field));
        if (!SameText(before.assayPath, after.assayPath))
            member("assayPath", TrailValue::Text(before.assayPath), TrailValue::Text(after.assayPath));
    }

    std::vector<TrailChange>& m_out;
};

void CompareChannel(ChangeList& list, const CalibChannel& before, const CalibChannel& after) {
    const CalibComponent* b = before.components.begin();
    const CalibComponent* a = after.components.begin();
    const std::size_t n = before.components.size(), m = after.components.size();
    const std::vector<Match> matches =
        MatchSequences(n, m, [&](std::size_t i, std::size_t j) { return SameText(b[i].name, a[j].name); }, kNoDigest,
                       kNoDigest);
    const auto both = [&](std::size_t i, std::size_t j) {
        list.Component(before.id, b[i], a[j]);
        list.Levels(before.id, b[i], a[j]);
    };
    Walk(matches, n, m, both, [&](std::size_t i0, std::size_t i1, std::size_t j0, std::size_t j1) {
        const std::size_t paired = std::min(i1 - i0, j1 - j0);
        for (std::size_t p = 0; p < paired; ++p) both(i0 + p, j0 + p);
        for (std::size_t i = i0 + paired; i < i1; ++i) list.Removed(before.id, b[i]);
        for (std::size_t j = j0 + paired; j < j1; ++j) list.Added(after.id, a[j]);
    });
}

}  // namespace

std::vector<TrailChange> ChangesBetween(const CalibTable& before, const CalibTable& after) {
    std::vector<TrailChange> changes;
    ChangeList list(changes);
    const CalibChannel* b = before.channels.begin();
    const CalibChannel* a = after.channels.begin();
    const std::size_t n = before.channels.size(), m = after.channels.size();
    const std::vector<Match> matches =
        MatchSequences(n, m, [&](std::size_t i, std::size_t j) { return b[i].id == a[j].id; }, kNoDigest, kNoDigest);
    Walk(
        matches, n, m, [&](std::size_t i, std::size_t j) { CompareChannel(list, b[i], a[j]); },
        [&](std::size_t i0, std::size_t i1, std::size_t j0, std::size_t j1) {
            for (std::size_t i = i0; i < i1; ++i)
                for (const CalibComponent& component : b[i].components) list.Removed(b[i].id, component);
            for (std::size_t j = j0; j < j1; ++j)
                for (const CalibComponent& component : a[j].components) list.Added(a[j].id, component);
        });
    return changes;
}

RecordsOutline OutlineOf(const CalibTable& table) {
    RecordsOutline outline;
    outline.table.channels.reserve(table.channels.size());
    for (const CalibChannel& channel : table.channels) {
        outline.table.channels.push_back({});
        CalibChannel& copy = outline.table.channels.back();
        copy.id = channel.id;
        std::memcpy(copy.hostBytes1, channel.hostBytes1, sizeof copy.hostBytes1);
        std::memcpy(copy.hostBytes2, channel.hostBytes2, sizeof copy.hostBytes2);
        copy.components.reserve(channel.components.size());
        for (const CalibComponent& component : channel.components) {
            CalibComponent withoutLevels;
            withoutLevels.name = component.name;
            withoutLevels.model = component.model;
            withoutLevels.k0 = component.k0;
            withoutLevels.k1 = component.k1;
            withoutLevels.k2 = component.k2;
            withoutLevels.k3 = component.k3;
            withoutLevels.extra = component.extra;
            copy.components.push_back(std::move(withoutLevels));
            outline.levelDigests.push_back(LevelsDigest(component));
        }
    }
    return outline;
}

std::optional<std::vector<TrailChange>> ChangesFromOutline(const RecordsOutline& before, const CalibTable& after) {
    if (before.table.channels.size() != after.channels.size()) return std::nullopt;
    std::vector<TrailChange> changes;
    ChangeList list(changes);
    std::size_t next = 0;  // the next component's digest
    for (std::size_t c = 0; c < after.channels.size(); ++c) {
        const CalibChannel& b = before.table.channels[c];
        const CalibChannel& a = after.channels[c];
        if (b.id != a.id || b.components.size() != a.components.size()) return std::nullopt;
        for (std::size_t k = 0; k < a.components.size(); ++k, ++next) {
            if (!SameText(b.components[k].name, a.components[k].name) ||
                LevelsDigest(a.components[k]) != before.levelDigests[next])
                return std::nullopt;
            list.Component(a.id, b.components[k], a.components[k]);
        }
    }
    return changes;
}

bool SameOutline(const RecordsOutline& a, const RecordsOutline& b) {
    if (a.levelDigests != b.levelDigests || a.table.channels.size() != b.table.channels.size()) return false;
    for (std::size_t c = 0; c < a.table.channels.size(); ++c) {
        const CalibChannel& x = a.table.channels[c];
        const CalibChannel& y = b.table.channels[c];
        if (x.id != y.id || x.components.size() != y.components.size()) return false;
        for (std::size_t k = 0; k < x.components.size(); ++k) {
            std::vector<TrailChange> changes;
            ChangeList(changes).Component(x.id, x.components[k], y.components[k]);
            if (!changes.empty()) return false;
        }
    }
    return true;
}

std::string OutlineHash(RecordsOutline& before, CalibTable& after) {
    // Swapping the level arrays moves no level; they go back however the hash ends.
    const auto swapLevels = [&] {
        for (std::size_t c = 0; c < after.channels.size(); ++c)
            for (std::size_t k = 0; k < after.channels[c].components.size(); ++k)
                before.table.channels[c].components[k].levels.swap(after.channels[c].components[k].levels);
    };
    struct SwapBack {
        const decltype(swapLevels)& swap;
        ~SwapBack() { swap(); }
    };
    swapLevels();
    const SwapBack back{swapLevels};
    return RecordsHash(before.table);
}

}  // namespace calibhost
