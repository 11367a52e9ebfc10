#pragma once
// The outputs as one HTML5 page to look at, print and share: the answer in sentences at the top,
// the inputs of every plan, the charts as inline SVG, then the year tables with the report's own
// figures and their totals. Self-contained (no script, no external style, font or image) and
// styled for the screen and for printing on Letter or A4 portrait.

#include <memory>
#include <string>

#include "present/comparison_figures.h"
#include "present/format_writers.h"
#include "present/offers_figures.h"

// `report`: the title of every plan as the plans come, the summary, inputs, charts and year
// tables as its later parts, each plan's share of each from the one reading of the plan.
std::unique_ptr<PlanWriter> htmlPlanWriter(const PlanOutput& output);

std::string comparisonPage(const ComparisonFigures& figures);

std::string offersPage(const OffersFigures& figures);
