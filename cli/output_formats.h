#pragma once
// The output formats of the report, compare and offers commands, one table of them: a format's name
// (the value of --format), its writer for each command that offers it, and its own rules. A new
// format is a row here and its writers.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/command_options.h"
#include "present/format_writers.h"
#include "present/offers_figures.h"

struct OutputFormat {
  std::string_view name;
  // Absent where the command does not offer the format.
  std::unique_ptr<PlanWriter> (*planWriter)(const PlanOutput& output);
  std::string (*comparisonWriter)(const ComparisonOutput& output);
  std::string (*offersWriter)(const OffersFigures& figures);
  // The usage problem of a report of several plans in a format of one plan only; empty where
  // the format takes any number.
  std::string_view severalPlansRefusal;
  // Lines for a person to read: on standard output its control characters are shown as '?', as
  // on a terminal, wherever standard output goes (CSV, JSON, SVG and HTML have escapes of their
  // own, and -o FILE takes the bytes as they are).
  bool shownAsText = false;
};

extern const std::span<const OutputFormat> OUTPUT_FORMATS;

// The format that --format names (text without one) if the command offers it; nullptr, with the
// usage problem in `problem`, when it does not.
const OutputFormat* reportFormat(const CommandArguments& arguments, std::string& problem);
const OutputFormat* comparisonFormat(const CommandArguments& arguments, std::string& problem);
const OutputFormat* offersFormat(const CommandArguments& arguments, std::string& problem);

// The precision that --precision names (Readable without one; "exact" for Exact); nullopt, with
// the usage problem in `problem`, for any other.
std::optional<Precision> figurePrecision(const CommandArguments& arguments, std::string& problem);
