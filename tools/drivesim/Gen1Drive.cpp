#include "tools/drivesim/Gen1Drive.h"

namespace drivesim {

Gen1Drive::Gen1Drive(int axis) : axis_(axis) {}

std::optional<QByteArray> Gen1Drive::answer(const QByteArray&)
{
    return QByteArray("\x02") + QByteArray::number(axis_, 16).toUpper() + "ER\x03";
}

} // namespace drivesim
