#pragma once
// The order of a worker's jobs, the same with threads and without: a heap with the earliest due job
// (then the earliest posted) on top.
namespace Services {

inline constexpr auto Later = [](const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
};

// Rounds of RunAllNow: jobs posted by the jobs it runs are run too, this many generations deep.
inline constexpr int kMaxRunAllRounds = 8;

} // namespace Services
