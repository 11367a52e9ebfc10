#pragma once
// The two plans of a comparison. The program names them by PlanLetter; the letter itself appears
// only in texts: on the screen, in the reports and in the command line's --tax-from.

enum class PlanLetter : char { A = 'A', B = 'B' };

// 'A' or 'B', as the texts print it.
constexpr char letterOf(PlanLetter plan) {
  return static_cast<char>(plan);
}

constexpr PlanLetter otherPlan(PlanLetter plan) {
  return plan == PlanLetter::A ? PlanLetter::B : PlanLetter::A;
}
