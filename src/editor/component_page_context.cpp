#include "editor/component_page_context.h"

#include "editor/edit_frame.h"

namespace kavren {

void redrawComponentPages(const ComponentPagesContext& pages) {
    drawEditFrame(pages.console, pages.dataFileName);
    showComponentHeading(pages.console, pages.units);
    listComponentPage(pages.console, pages.components, pages.position.pageStart);
}

}  // namespace kavren
