#pragma once

#include <string>

#include "base/locale_text.h"
#include "shell/total_table.h"

namespace kavren {

// A number of the total as the exports write them (exportedNumber) of the value rounded to
// a real. A value beyond the largest real throws RuntimeError 205.
std::string totalNumber(double value);

// For a person: the header (project, assessment, data file, units, the degree of
// dependency used, the mean and the standard deviation), then a table of the values at the
// percentages, approximation and exact side by side with their difference (in units and in
// per cent of the standard deviation) and the report's fractile names, then one of the
// probabilities of staying within the values asked for; texts in `charset`, every byte that
// would not show as a character as \xNN.
std::string totalText(const TotalTable& table, const LocaleCharset& charset);

// RFC 4180, CR LF: the header kind,percent,value,approximation,exact; a row "at" for each
// percentage (its approximation and exact value in units) and a row "within" for each value
// (the probabilities in per cent, empty where there are none).
std::string totalCsv(const TotalTable& table);

// One JSON object: {"file", "project", "assessment", "units", "dependency",
// "dependency_used", "mean", "sd", "at": [{"percent", "approximation", "exact"}, ...],
// "within": [{"value", "approximation", "exact"}, ...]}, texts in UTF-8, null where there is
// no probability; ended by a line feed.
std::string totalJson(const TotalTable& table);

}  // namespace kavren
