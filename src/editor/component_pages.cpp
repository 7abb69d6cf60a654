#include "editor/component_pages.h"

#include "editor/component_row.h"
#include "editor/message_line.h"
#include "editor/messages.h"

namespace kavren {

PageMove moveOnComponentPages(PagePosition position, EditKey key) {
    PagePosition p = position;
    switch (key) {
        case EditKey::Up:
            p.rowLine -= 2;
            p.currentRow -= 1;
            break;
        case EditKey::Down:
            p.rowLine += 2;
            p.currentRow += 1;
            break;
        case EditKey::PageUp:
            p.currentRow = p.pageStart - RowsPerPage;
            break;
        case EditKey::PageDown:
            p.currentRow = p.pageStart + RowsPerPage;
            break;
        case EditKey::Escape:
            p.pageStart = -RowsPerPage;
            break;
        default:
            break;
    }
    if (p.currentRow >= p.pageStart && p.currentRow < p.pageStart + RowsPerPage) {
        return PageMove{p, false, false, std::nullopt};  // the same page
    }

    PageMove move;
    p.pageStart += p.currentRow < p.pageStart ? -RowsPerPage : RowsPerPage;
    if (p.pageStart < 1) {
        move.position = p;
        move.leave = key == EditKey::Escape   ? NextPage::LeavePages
                     : key == EditKey::PageUp ? NextPage::HeaderPage
                                              : NextPage::ComponentPages;
        return move;
    }
    if (p.pageStart > static_cast<int>(MaxComponents)) {
        move.noFollowingPage = true;
        p.pageStart = LastPageStart;
    }
    p.currentRow = p.pageStart;
    p.rowLine = FirstRowLine;
    move.position = p;
    move.newPage = true;
    return move;
}

NextPage editComponentPages(Console& console, ComponentTable& components,
                            std::string_view dataFileName, std::string_view units) {
    ComponentPagesContext pages{console, components, dataFileName, units, PagePosition{}};
    showComponentHeading(console, units);
    listComponentPage(console, components, pages.position.pageStart);
    for (;;) {
        const EditKey key = editComponentRow(pages);
        const PageMove move = moveOnComponentPages(pages.position, key);
        if (move.leave) {
            return *move.leave;
        }
        if (move.noFollowingPage) {
            showMessage(console, NoFollowingPage);
        }
        pages.position = move.position;
        if (move.newPage) {
            listComponentPage(console, components, pages.position.pageStart);
        }
    }
}

}  // namespace kavren
