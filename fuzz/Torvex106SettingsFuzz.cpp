// Arbitrary texts as Torvex106's stored settings: each key read takes the next line of the input
// (a missing line is a missing key). Every value read lies in its range.
#include "gen1/state/StoredSettings.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class LineStore final : public platform::SettingsStore {
public:
    explicit LineStore(QStringList lines) : lines_(std::move(lines)) {}
    void SaveSetting(const QString&, const QString&, const QString&, const QString&) override {}
    QString GetSetting(const QString&, const QString&, const QString&,
                       const QString& defaultValue) const override {
        return next_ < lines_.size() ? lines_[next_++] : defaultValue;
    }

private:
    QStringList lines_;
    mutable qsizetype next_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvex106;
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(QLatin1Char('\n'));
    const RegistrySettings settings = ReadRegistrySettings(LineStore(lines));
    if (settings.AxisNumber < 0 || settings.AxisNumber > 15 || settings.Language < 0 || settings.Language > 1)
        std::abort();
    if (!IsDriverBaudRate(settings.BaudRate.toInt())) std::abort();
    const int retry = ReadRetryTime(LineStore(lines));
    if (retry < kMinRetryTime || retry > kMaxRetryTime) std::abort();
    const WaveMonSettings wave = ReadWaveMonSettings(LineStore(lines));
    if (wave.TrgPosition < 51 || wave.TrgPosition > 205 || wave.Zero0 < 0 || wave.Zero0 > 100) std::abort();
    return 0;
}
