/*
 * Runs five test classes in turn under one QApplication, which must exist before any widget,
 * destroying each before the next starts. The results are ORed, so 0 is returned only when all
 * pass.
 */
#include "EventsTest.h"
#include "FailureTest.h"
#include "LayoutTest.h"
#include "PaletteTest.h"
#include "RandomSessionTest.h"

#include <QApplication>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    int status = 0;
    {
        LayoutTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        PaletteTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        EventsTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        FailureTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        RandomSessionTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}
