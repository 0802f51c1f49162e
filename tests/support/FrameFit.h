#pragma once

#include "platform/MdiFrames.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

// Every frame of the area shows its window's contents and its whole title, within the area.
inline void ExpectFramesFitTheirContents(QMdiArea& area) {
    const QSize room = area.viewport()->size();
    for (QMdiSubWindow* frame : area.subWindowList()) {
        // Windows of classes without their own meta-object are told apart by their titles.
        const QString name = QString::fromLatin1(frame->widget()->metaObject()->className()) + " \"" +
                             frame->windowTitle() + '"';
        const QSize needed = frame->sizeHint().boundedTo(room);
        EXPECT_GE(frame->width(), needed.width()) << name.toStdString();
        EXPECT_GE(frame->height(), needed.height()) << name.toStdString();
        const QSize least = frame->widget()->minimumSizeHint();
        if (least.isValid()) {
            EXPECT_GE(frame->widget()->width(), least.width()) << name.toStdString();
            EXPECT_GE(frame->widget()->height(), least.height()) << name.toStdString();
        }
        // The title as the frame's style draws it, which may elide it short of its label's edge.
        EXPECT_TRUE(platform::DrawnTitle(*frame).contains(frame->windowTitle()))
            << name.toStdString() << ": " << platform::DrawnTitle(*frame).toStdString();
        EXPECT_LE(frame->width(), room.width()) << name.toStdString();
        EXPECT_LE(frame->height(), room.height()) << name.toStdString();
    }
}
