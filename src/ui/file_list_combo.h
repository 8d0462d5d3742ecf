#pragma once
// Drop-down lists filled from the program's lists: their entries and a selection.
#include <QComboBox>

#include <string>
#include <vector>

#include "files/file_lists.h"

namespace veltora {

// Fills `combo` with `entries` and selects position `selected` (nothing when it is out of
// range), without announcing a choice (nothing is loaded).
void FillCombo(QComboBox* combo, const std::vector<std::string>& entries, int selected);

// One of the lists of stored files with its selection.
inline void ShowFileList(QComboBox* combo, const FileList& list) { FillCombo(combo, list.entries, list.selected); }

}  // namespace veltora
