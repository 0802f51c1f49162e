#include "tools/drivesim/Gen2Drive.h"

namespace drivesim {

Gen2Drive::Gen2Drive(int axis) : axis_(axis) {}

std::optional<QByteArray> Gen2Drive::answer(const QByteArray&)
{
    return QByteArray("\x02" "ERR\x03");
}

} // namespace drivesim
