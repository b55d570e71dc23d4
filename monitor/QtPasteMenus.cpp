#include "monitor/QtPasteMenus.h"

#include <QAction>
#include <QMenu>
#include <QString>

namespace monitor {
namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void AddPasteMenus(QMenu& menu, const PasteChosen& chosen) {
    for (const worksheet::PasteSubmenu& submenu : worksheet::PasteSubmenus()) {
        QMenu* paste = menu.addMenu(FromView(submenu.caption));
        paste->setObjectName(FromView(submenu.name));
        for (std::size_t i = 0; i < submenu.items.size(); ++i) {
            const worksheet::PasteMenuItem& item = submenu.items[i];
            const QString name = QString::fromStdString(worksheet::PasteItemName(submenu, i));
            if (item.kind == worksheet::PasteItemKind::kSeparator) {
                paste->addSeparator()->setObjectName(name);
                continue;
            }
            QAction* action = paste->addAction(FromView(item.caption));
            action->setObjectName(name);
            if (!item.HasAction()) {
                action->setEnabled(false);
                continue;
            }
            // The table lives for the whole run, so the item can be kept.
            QObject::connect(action, &QAction::triggered, paste, [chosen, &item] {
                if (chosen) chosen(item);
            });
        }
    }
}

}  // namespace monitor
