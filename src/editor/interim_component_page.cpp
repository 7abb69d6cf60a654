#include "editor/interim_component_page.h"

namespace kavren {

void interimComponentPage(Console&, std::array<std::unique_ptr<Component>, MaxComponents>&,
                          std::string_view, std::string_view, NextPage& nextPage) {
    nextPage = HeaderPage;
}

}  // namespace kavren
