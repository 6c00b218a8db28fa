#include "hardware/byte_reader.h"

#include "app/state.h"
#include "app/main_form.h"

namespace voltrix {

void ByteReader::BuildDecodingTables() {}
void ByteReader::GetNibbles() {}
void ByteReader::GetNibbles24CXX() {}
void ByteReader::ReadBackByte() {}

}  // namespace voltrix
