/*
 * Qt Test runs each private slot as a case; they share no members, and each builds its own window.
 */
#pragma once

#include <QObject>

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void freshWindow();
    void controlsAsTheTableGivesThem();
    void stackingFollowsTheTable();
    void buttonIsCoveredWhereItLies();
    void captionColours();
    void tabOrderByTabIndex();
    void everythingFitsItsBox();
    void accessibleNamesSayWhatABoxHolds();
    void iconIsOurs();
    void resizingMovesNothing();
};
