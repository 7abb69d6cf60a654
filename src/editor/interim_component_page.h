#pragma once

#include <string_view>

#include "console/console.h"
#include "data/assessment.h"
#include "editor/next_page.h"

namespace kavren {

// Stands in for the component pages until they exist: PageDown from the header page
// comes straight back to it (`nextPage` becomes HeaderPage, nothing is drawn or changed).
// It takes what the component pages will take, so that the editor driver's call stays.
void interimComponentPage(Console& console,
                          std::array<std::unique_ptr<Component>, MaxComponents>& components,
                          std::string_view dataFileName, std::string_view units,
                          NextPage& nextPage);

}  // namespace kavren
