#pragma once
// A drop-down showing one of the lists of stored files with its selection.
#include <QComboBox>

#include "files/file_lists.h"

namespace veltora {

// Fills `combo` with the entries of `list` and selects its selection, without announcing
// a choice (nothing is loaded).
void ShowFileList(QComboBox* combo, const FileList& list);

}  // namespace veltora
