#pragma once
// `lendaxis offers`: many offers ranked under one tax and inflation schedule, at the horizon and
// for every year one might keep the loan; and under the scenarios of other brackets and
// inflation.

#include <string_view>

#include "cli/command_line.h"

inline constexpr std::string_view OFFERS_USAGE =
    "  lendaxis offers PLAN.INP... [--offers OFFERS.csv --from BASE.INP] [-o FILE]\n"
    "                  [--tax-from PLAN.INP] [--horizon N] [--finance-charges $,...]\n"
    "                  [--format text|csv|json|svg|html] [--precision exact]\n"
    "                  [--vary-tax T,...] [--vary-inflation I,...]\n"
    "                  [--standard-deduction|--other-deductions|--interest-limit $]\n"
    "      Rank 2 to 50 offers by their net cost if the loan ends after N years,\n"
    "      with their APR and rates after tax; --vary-*: under other futures too.\n";
// A command line on the sample plans that `lendaxis offers --help` shows.
inline constexpr std::string_view OFFERS_EXAMPLE =
    "  lendaxis offers --offers OFFERS.csv --from FIXED30.INP --horizon 7\n";

int runOffersCommand(const CommandInvocation& invocation);
