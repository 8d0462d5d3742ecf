/*
 * Refills a combo box with its signals blocked, so a refill never looks like the user choosing an
 * entry.
 */
#include "ui/file_list_combo.h"

#include <QSignalBlocker>

#include "ui/qt_text.h"

namespace veltora {

void FillCombo(QComboBox* combo, const std::vector<std::string>& entries, int selected) {
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const std::string& entry : entries) combo->addItem(ToQString(entry));
    combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : -1);
}

}  // namespace veltora
