#pragma once
// A catalogue's figure as a CSV field or a JSON value, by its kind.

#include "present/csv_writer.h"
#include "present/figure_value.h"
#include "present/json_writer.h"

void csvFigure(CsvRecord& record, FigureKind kind, const FigureValue& value);
void jsonFigure(JsonWriter& json, FigureKind kind, const FigureValue& value);
