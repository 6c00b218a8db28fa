#include "buffers/binary_files.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void BinaryFiles::mnuFileOpenCode_Click() {}
void BinaryFiles::mnuFileOpenData_Click() {}
void BinaryFiles::mnuFileSaveCode_Click() {}
void BinaryFiles::mnuFileSaveCodeAs_Click() {}
void BinaryFiles::mnuFileSaveData_Click() {}
void BinaryFiles::ReadBinaryFile() {}
void BinaryFiles::ReadBinaryFileData() {}
void BinaryFiles::FileNameCodeText_Click() {}

}  // namespace voltrix
