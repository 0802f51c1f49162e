#pragma once

// The texts Qt draws itself, as a user meets them: the buttons of a message box and the labels of
// a file dialog.
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace testing_support {

// The Retry, Cancel, Yes and No buttons of a message box, in that order.
inline QStringList MessageBoxButtonTexts() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    QStringList texts;
    for (const auto button : {QMessageBox::Retry, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No})
        texts << box.button(button)->text();
    return texts;
}

// The labels of Qt's own file dialog.
inline QStringList FileDialogLabels() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    return texts;
}

inline const QStringList kEnglishButtons{"Retry", "Cancel", "&Yes", "&No"};
inline const QStringList kJapaneseButtons{"再試行", "キャンセル", "はい(&Y)", "いいえ(&N)"};

} // namespace testing_support
