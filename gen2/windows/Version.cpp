/*
 * Builds a small about box that is hidden rather than destroyed, so one object serves every
 * showing. The constructor creates the labels, puts the standard and customer labels into shared
 * grid cells and fills in the version number through Form_Load. The translated caption and two
 * text lines stay empty until ApplyTexts is called, and it can be called again for another
 * language. OK, Escape and the close box all end in hide().
 */
#include "gen2/windows/Version.h"

#include "platform/NumberText.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

namespace torvex2 {

namespace {

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // The customer's names come from a file: never read as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Painted at run time, so no image file is needed. A QPixmap needs the running GUI application,
// which is why this is a function and not a static object.
QPixmap makerLogo() {
    QPixmap logo(120, 40);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 64, 140));
    painter.setPen(Qt::NoPen);
    // One pixel is left free on each side, making the plate 118 by 38, so that its smoothed edge
    // is not cut off.
    painter.drawRoundedRect(logo.rect().adjusted(1, 1, -1, -1), 6, 6);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(18);
    painter.setFont(font);
    painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("ORVANTA"));
    return logo;
}

} // namespace

// texts is kept by reference and must outlive the dialog.
Version::Version(const platform::StringTable& texts, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), texts_(texts) {
    setObjectName(QStringLiteral("Version"));
    Image1 = label(QStringLiteral("Image1"), QString(), this);
    Image1->setPixmap(makerLogo());
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Torvex"), this);
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Ver."), this);
    LblVer = label(QStringLiteral("LblVer"), QString(), this);
    Label5 = label(QStringLiteral("Label5"), QString(), this);
    Label7 = label(QStringLiteral("Label7"), QString(), this);
    Label6 = label(QStringLiteral("Label6"), QStringLiteral("Electronics"), this);
    lbl_CustmName = label(QStringLiteral("lbl_CustmName"), QString(), this);
    lbl_SoftName = label(QStringLiteral("lbl_SoftName"), QString(), this);
    lbl_DriveName = label(QStringLiteral("lbl_DriveName"), QString(), this);
    // The customer labels start hidden because they lie in the cells of standard ones:
    // lbl_SoftName over Label1, lbl_DriveName over Label7, lbl_CustmName over Image1 and Label6.
    // Code that shows one has to hide its counterpart, or the two overlap.
    for (QLabel* customer : {lbl_CustmName, lbl_SoftName, lbl_DriveName})
        customer->hide();
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(lbl_SoftName, 0, 0);
    grid->addWidget(Label2, 0, 1, Qt::AlignRight | Qt::AlignBottom);
    grid->addWidget(LblVer, 0, 2, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(Label5, 1, 0, 1, 3);
    grid->addWidget(Label7, 2, 0, 1, 3);
    grid->addWidget(lbl_DriveName, 2, 0, 1, 3);
    grid->addWidget(Image1, 3, 0);
    grid->addWidget(Label6, 3, 1, 1, 2);
    grid->addWidget(lbl_CustmName, 3, 0, 1, 3);
    grid->addWidget(Command1, 4, 2);

    connect(Command1, &QPushButton::clicked, this, &Version::Command1_Click);
    Form_Load();
}

// The modality is set before show() because Qt does not apply a change to a window already
// visible. The call returns at once; it does not wait for the dialog to be closed.
void Version::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void Version::ApplyTexts(int languageBase) {
    setWindowTitle(texts_.Text(languageBase + 3701));
    Label7->setText(texts_.Text(languageBase + 3702));
    Label5->setText(texts_.Text(languageBase + 3703));
}

void Version::Form_Load() {
    // 208 becomes 2.08; dividing by 100.0 rather than 100 keeps the decimals.
    LblVer->setText(platform::FormatFixed2(kProgramVersion / 100.0));
}

void Version::Command1_Click() {
    hide();
}

void Version::keyPressEvent(QKeyEvent* event) {
    // Escape closes the dialog as its OK does, like any dialog's Cancel.
    if (event->key() == Qt::Key_Escape) return Command1_Click();
    QWidget::keyPressEvent(event);
}

void Version::closeEvent(QCloseEvent* event) {
    // The close box acts as OK: the dialog stays for the next showing.
    event->ignore();
    hide();
}

} // namespace torvex2
