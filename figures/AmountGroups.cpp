#include "AmountGroups.h"

#include <cfloat>
#include <cmath>

bool SameAmount(double dKey, double dAmount) {
    if (std::isnan(dKey) || std::isnan(dAmount)) return std::isnan(dKey) && std::isnan(dAmount);
    return dKey == dAmount || std::fabs(dKey - dAmount) < DBL_EPSILON;
}

namespace {

// Where a new group goes: before the first group of a larger amount, or before the group of
// amounts that are not numbers; a group that is not a number goes last.
std::size_t InsertionPlace(const std::vector<AmountGroup>& groups, double dAmount) {
    std::size_t place = 0;
    if (std::isnan(dAmount)) return groups.size();
    while (place < groups.size() && !std::isnan(groups[place].amount) && !(dAmount < groups[place].amount)) ++place;
    return place;
}

}  // namespace

std::vector<AmountGroup> AmountGroups(const host::CalibComponent& component) {
    std::vector<AmountGroup> groups;
    for (std::size_t index = 0; index < component.levels.size(); ++index) {
        const host::CalibLevel& level = component.levels[index];
        if (!level.used) continue;
        std::size_t g = 0;
        while (g < groups.size() && !SameAmount(groups[g].amount, level.amount)) ++g;
        if (g == groups.size()) {
            g = InsertionPlace(groups, level.amount);
            AmountGroup group;
            group.amount = level.amount;
            groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(g), group);
        }
        groups[g].areas.push_back(level.area);
        groups[g].levels.push_back(index);
        ++groups[g].n;
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        AmountGroup& group = groups[g];
        const double n = group.n;
        double dSum = 0.0;
        for (double dArea : group.areas) dSum += dArea;
        group.meanArea = dSum * (1.0 / n);
        if (group.n < 2) continue;
        double dSquares = 0.0;
        for (double dArea : group.areas) dSquares += (dArea - group.meanArea) * (dArea - group.meanArea);
        const double s = std::sqrt(dSquares / (n * (n - 1.0)));
        group.rsd = s * (100.0 / group.meanArea);
    }
    return groups;
}
