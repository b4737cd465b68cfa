// The groups of used levels of one amount, and the relative spread of their areas: what the
// dialog's statistics text shows and the report lists.
#pragma once
#include <optional>
#include <vector>

#include "records.h"

struct AmountGroup {
    double amount = 0.0;        // the amount of the group's first level
    int n = 0;                  // its used levels
    double meanArea = 0.0;      // (sum of the areas) · (1 / n)
    // s · (100 / mean), s the deviation of the mean, in the dialog's arithmetic (so equal areas
    // may give some 1e-14 instead of 0; MeasureReplicates gives exact figures); none for one level
    std::optional<double> rsd;
    std::vector<double> areas;  // of its levels, in level order
    std::vector<std::size_t> levels;  // the index of each of those levels in the component's levels
};

// The used levels of the component grouped by amount, in ascending order of amount. Levels
// are taken in order; a level joins the first group whose amount equals its own or differs
// from it by less than DBL_EPSILON (so 0.1 + 0.2 meets 0.3, and -0.0 meets 0.0), else it
// opens a group of its own. +inf and -inf are amounts like any other; every amount that is
// not a number falls into one group, which comes last.
std::vector<AmountGroup> AmountGroups(const host::CalibComponent& component);

// Whether a level of the amount joins the group of the key: equal, less than DBL_EPSILON
// apart, or both not a number.
bool SameAmount(double dKey, double dAmount);
