#pragma once
// Figures for scripts and spreadsheets. Read as people read them by default: money to the cent as
// the report rounds it ("761228.13", "400000"), rates and factors as the shortest decimal that
// reads back to the same single ("6.5", "2.4272625"), never with an exponent. Exact: every stored
// single as its shortest round-trip text ("9627.863", "1e+07"), so no digit is invented or lost.

#include <cstddef>
#include <string>

enum class Precision { Readable, Exact };

// Room for any single's figure text below: the fixed form of the smallest subnormal takes 48.
constexpr std::size_t FIGURE_TEXT_ROOM = 64;

// Appends the shortest round-trip text of `value` (finite, as every computed figure is).
void appendShortestText(std::string& out, float value);
std::string shortestText(float value);

// A rate or factor: Readable is the shortest round-trip decimal without an exponent.
void appendDecimalText(std::string& out, float value, Precision precision);
void appendDecimalText(std::string& out, double value, Precision precision);
// Dollars: Readable rounds to the cent as the report's masks do and drops trailing zeros after
// the point, and the point itself for whole dollars; a value that rounds to zero is "0".
void appendMoneyText(std::string& out, float value, Precision precision);

// The same texts written at `out`, which has FIGURE_TEXT_ROOM; each returns the text's end.
char* writeShortestText(char* out, float value);
char* writeDecimalText(char* out, float value, Precision precision);
char* writeMoneyText(char* out, float value, Precision precision);
