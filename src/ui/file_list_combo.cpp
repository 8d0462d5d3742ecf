#include "ui/file_list_combo.h"

#include <QSignalBlocker>

#include "ui/qt_text.h"

namespace veltora {

void ShowFileList(QComboBox* combo, const FileList& list) {
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const std::string& entry : list.entries) combo->addItem(ToQString(entry));
    combo->setCurrentIndex(list.HasSelection() ? list.selected : -1);
}

}  // namespace veltora
