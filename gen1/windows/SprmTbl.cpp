/*
 * Builds sixty labelled text fields on six tab pages and ties them to the parameter table in the
 * context. The sixty names, the labels and the fields share one index, and adding 60 to it gives
 * the parameter number. A field's text reaches the table when the field loses focus, after a check
 * against that table, and a refused text is replaced by the stored value. One event filter serves
 * both the fields and the frame around the window, where it turns a close into a hide.
 */
#include "gen1/windows/SprmTbl.h"

#include "gen1/protocol/ParameterFieldCheck.h"
#include "gen1/windows/FieldEvents.h"
#include "gen1/windows/TableDocking.h"
#include "shared/RowStep.h"

namespace torvex106 {

namespace {

constexpr int kFieldCount = 60;
constexpr int kFirstParameter = 60;
constexpr int kSprmRowsPerPage = 10;

// The names of parameters 60 to 119; the window has no other language.
const char16_t* const kNames[kFieldCount] = {
    u"60：モータ選択",
    u"61：停止時電流比例ｹﾞｲﾝ",
    u"62：移動時電流比例ｹﾞｲﾝ",
    u"63：ﾊﾟﾙｽ駆動領域",
    u"64：電流積分ゲイン",
    u"65：電流微分ゲイン",
    u"66：速度ﾌｨｰﾄﾞﾌｫﾜｰﾄﾞ係数",
    u"67：位置積分ゲイン",
    u"68：位置微分ゲイン",
    u"69：励磁位相ﾊﾞｯﾌｧ",
    u"70：Zサーチ時電流",
    u"71：A相電流検出基準値",
    u"72：B相電流検出基準値",
    u"73：A相電流検出傾き",
    u"74：B相電流検出傾き",
    u"75：ﾄﾙｸ脈動補償ON/OFF",
    u"76：位置補償ON/OFF",
    u"77：正転時位置補償ｵﾌｾｯﾄ",
    u"78：逆転時位置補償ｵﾌｾｯﾄ",
    u"79：K154トルク定数",
    u"80：K155トルク定数",
    u"81：K169トルク定数",
    u"82：位置決め時d軸電流",
    u"83：K154進み角補償定数1",
    u"84：K154進み角補償定数2",
    u"85：K154進み角補償定数3",
    u"86：K155進み角補償定数1",
    u"87：K155進み角補償定数2",
    u"88：K155進み角補償定数3",
    u"89：K169進み角補償定数1",
    u"90：K169進み角補償定数2",
    u"91：K169進み角補償定数3",
    u"92：位置決めウェイト時間",
    u"93：逆転時進み角ｵﾌｾｯﾄ",
    u"94：速度検出ﾌｨﾙﾀｲﾈｰﾌﾞﾙ",
    u"95：ﾊﾟﾙｽ幅速度検出ｲﾈｰﾌﾞﾙ",
    u"96：電子ｻｰﾏﾙ熱時定数",
    u"97：電子ｻｰﾏﾙ動作ﾚﾍﾞﾙ",
    u"98：ﾄﾙｸ指令ﾌｨﾙﾀｲﾈｰﾌﾞﾙ",
    u"99：ﾄﾙｸ指令ﾌｨﾙﾀ時限",
    u"100：ﾄﾙｸ指令ﾌｨﾙﾀ下限",
    u"101：ﾄﾙｸ指令ﾌｨﾙﾀ上限",
    u"102：ｻｰﾐｽﾀ温度検出閾値",
    u"103：速度積分ｹﾞｲﾝ折点速度",
    u"104：停止時ｵｰﾌﾟﾝ制御固定",
    u"105：電流検出基準値自動",
    u"106：波形ﾓﾆﾀ位置偏差表示",
    u"107：予備",
    u"108：予備",
    u"109：予備",
    u"110：予備",
    u"111：予備",
    u"112：予備",
    u"113：予備",
    u"114：予備",
    u"115：予備",
    u"116：予備",
    u"117：予備",
    u"118：予備",
    u"119：ﾄﾞﾗｲﾊﾞｿﾌﾄｳｪｱﾊﾞｰｼﾞｮﾝ",
};

} // namespace

SprmTbl::SprmTbl(Context& context)
    : SSTabSprm(new QTabWidget(this)), Label1(MakeControls<QLabel, kFieldCount>(this, "Label1")),
      TxtPrm(MakeControls<QLineEdit, kFieldCount>(this, "TxtPrm")), context_(context) {
    setWindowTitle(QStringLiteral("SystemParameter"));
    // Wide enough for ten characters, a minus sign and nine digits, plus 16 pixels for the box's
    // own edges.
    const int fieldWidth = TxtPrm[0]->fontMetrics().horizontalAdvance(QStringLiteral("-999999999")) + 16;
    for (int page = 0; page < kFieldCount / kSprmRowsPerPage; ++page) {
        auto* sheet = new QWidget(SSTabSprm);
        auto* grid = new QGridLayout(sheet);
        for (int row = 0; row < kSprmRowsPerPage; ++row) {
            // Page 2, row 3 gives i = 23, the field of parameter 83.
            const int i = page * kSprmRowsPerPage + row;
            Label1[i]->setText(QString::fromUtf16(kNames[i]));
            TxtPrm[i]->setText(QStringLiteral("0"));
            TxtPrm[i]->setMinimumWidth(fieldWidth);
            // Without the filter neither the check on leaving a field nor the key steps would run.
            TxtPrm[i]->installEventFilter(this);
            grid->addWidget(Label1[i], row, 0);
            grid->addWidget(TxtPrm[i], row, 1);
        }
        // Spare width goes to the name column, so the value column stays narrow.
        grid->setColumnStretch(0, 1);
        // Page 2 starts at 60 + 2 * 10 = 80 and gets the caption "80 - 89".
        const int first = kFirstParameter + page * kSprmRowsPerPage;
        SSTabSprm->addTab(sheet, QStringLiteral("%1 - %2").arg(first).arg(first + 9));
    }
    // Every page caption shows: the window is as wide as the six tabs.
    SSTabSprm->setUsesScrollButtons(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTabSprm);
    Form_Load();
}

void SprmTbl::Form_Load() {
    SSTabSprm->setCurrentIndex(0);
}

void SprmTbl::ShowWindow() {
    ShowToolWindowInView(this);
}

// Runs at each showing. Qt keeps a filter once per object however often it is installed, so
// repeated showings do not handle a close twice.
void SprmTbl::showEvent(QShowEvent* event) {
    // The frame that holds the window is known once it is shown; its close is taken here.
    if (parentWidget()) parentWidget()->installEventFilter(this);
    QWidget::showEvent(event);
}

// The table is indexed by parameter number, the fields by index: field 23 works on entry 83. Only
// the table in memory changes here.
void SprmTbl::TxtPrm_LostFocus(int index) {
    ParameterTable& table = context_.module.params;
    const int n = kFirstParameter + index;
    const auto value = CheckSystemField(table, n, TxtPrm[index]->text());
    if (!value) {
        TxtPrm[index]->setText(FieldText(table.ParamValue[std::size_t(n)]));
        return;
    }
    // The comparison has to come before the store below, which would make both sides equal. An
    // unchanged value leaves the flag as it was, so passing through a field marks nothing.
    if (*value != table.ParamValue[std::size_t(n)]) table.ParamDirty[std::size_t(n)] = true;
    table.ParamValue[std::size_t(n)] = *value;
}

// The next field may lie on another page, so the page is chosen from its index: a step from field
// 9 to field 10 goes from page 0 to page 1.
void SprmTbl::TxtPrm_KeyDown(int index, int keyCode) {
    const int next = rowstep::StepFieldIndex(index, keyCode, kFieldCount);
    TxtPrm[next]->setFocus();
    SSTabSprm->setCurrentIndex(next / kSprmRowsPerPage);
}

bool SprmTbl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Close) {
        // Closing the window by the user only hides it: it keeps its fields for the next gesture.
        event->ignore();
        // Hides the frame and not just this widget, which would leave an empty frame standing.
        // Returning true then keeps the close from reaching the frame.
        parentWidget()->hide();
        return true;
    }
    const auto handled = HandleFieldEvent(
        TxtPrm, watched, event, [this](int index) { TxtPrm_LostFocus(index); },
        [this](int index, int keyCode) { TxtPrm_KeyDown(index, keyCode); });
    // An empty result leaves the event to the base class; otherwise the helper's answer decides
    // whether the event stops here.
    return handled ? *handled : QWidget::eventFilter(watched, event);
}

} // namespace torvex106
