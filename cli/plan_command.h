#pragma once
// lendaxis plan -o FILE.INP [--from PLAN.INP] [--title TEXT] [--years N] [--principal P]
//               [--rate R[,Y:R]...] [--tax R[,Y:R]...] [--inflation R[,Y:R]...]
//               [--origination-points Y:V[,Y:V]...] [--refinance-points Y:V[,Y:V]...]
//               [--direct-costs Y:V[,Y:V]...]
// The plan file that the S command saves after the same answers at the input screens (or, with
// --from, at the screens of the inputs given, over the plan loaded), written whole or not at all.

#include "cli/command_line.h"

// The lines --help shows for the command.
inline constexpr std::string_view PLAN_USAGE =
    "  lendaxis plan -o FILE.INP [--from PLAN.INP] [--title T] [--years N]\n"
    "      [--principal P] [--rate|--tax|--inflation R,Y:R...] [--direct-costs|\n"
    "      --origination-points|--refinance-points Y:V...]: what S saves for them\n";
// A command line on the sample plans that `lendaxis plan --help` shows.
inline constexpr std::string_view PLAN_EXAMPLE =
    "  lendaxis plan -o STEP.INP --from FIXED30.INP --rate 5.25,6:6.25,8:7.75\n";

int runPlanCommand(const CommandInvocation& invocation);
