#pragma once
// The speed test (key y): three timed workloads and their scores.

#include "platform/clock.h"

// The result of a workload when the machine has no high-resolution counter.
// NOLINTNEXTLINE(readability-identifier-naming): the design's name for this marker
inline constexpr int TIMER_UNAVAILABLE = 1001;

// The counter's current value in seconds.
double timer_seconds(const CounterValue& frequency);

// 10000 minus the elapsed milliseconds (truncated toward zero), held within
// 0 to 10000.
int score_of(double elapsed_seconds);

// Runs `workload` between two counter readings and returns its score, or
// TIMER_UNAVAILABLE at once, before any work, when there is no counter.
int timed_score(void (*workload)());

// The three workloads, each timed: a prime factorisation printed on the
// screen, a loop of integer divisions, small files written and deleted.
int cpu_test();
int float_test();
int disk_test();
