#pragma once
// The two plans of a comparison. The program names them by PlanLetter; the letter itself appears
// only in texts: on the screen, in the reports and in the command line's --tax-from.

enum class PlanLetter { A, B };

// 'A' or 'B', as the texts print it.
constexpr char letterOf(PlanLetter plan) {
  return plan == PlanLetter::A ? 'A' : 'B';
}
