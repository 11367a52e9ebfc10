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
    "  lendaxis plan -o FILE.INP [--from PLAN.INP] [--title TEXT] [--years N]\n"
    "                [--principal P] [--rate R[,Y:R]...] [--tax R[,Y:R]...]\n"
    "                [--inflation R[,Y:R]...] [--origination-points Y:V[,Y:V]...]\n"
    "                [--refinance-points Y:V[,Y:V]...] [--direct-costs Y:V[,Y:V]...]\n"
    "      Write the plan file that the S command saves after these answers at the\n"
    "      input screens; with --from, the inputs not given are that plan's.\n";

int runPlanCommand(const CommandInvocation& invocation);
