#include "Feedback/FeedbackFormModel.h"
#include "fakes/QmlViewHarness.h"

#include <QQuickItem>
#include <QTest>

// The feedback form as a user meets it: its stars, and its window moved by the background.
class TestFeedbackView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The stars follow the rating and the pointer: lit up to the larger of the two, the
    // hovered one enlarged.
    void feedbackStarsFollowTheForm()
    {
        FeedbackFormModel form([](const FeedbackSubmission &, auto) {}, true);
        QmlViewHarness harness(QSize(460, 470));
        QQuickItem *root = harness.load("import Vorel\nFeedbackView {}\n",
                                        {{"model", QVariant::fromValue<QObject *>(&form)}});
        QVERIFY(root);
        const auto star = [root](int i) { return QmlViewHarness::findItem(root, QStringLiteral("star%1").arg(i)); };
        const auto lit = [&](int i) { return star(i)->property("name").toString() == QLatin1String("star.fill"); };
        for (int i = 1; i <= 5; ++i)
            QVERIFY(!lit(i));

        QTest::mouseClick(harness.window(), Qt::LeftButton, Qt::NoModifier,
                          star(3)->mapToScene(QPointF(star(3)->width() / 2, star(3)->height() / 2)).toPoint());
        QCOMPARE(form.rating(), 3);
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(lit(i), i <= 3);
        form.setHoveredStar(5);
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(lit(i), true);
        QTRY_COMPARE(star(5)->scale(), 1.18);
        QCOMPARE(star(3)->scale(), 1.0);
        form.setHoveredStar(0);
        QVERIFY(!lit(4));
        QTRY_COMPARE(star(5)->scale(), 1.0);
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
        delete root;
    }

    // The feedback window has no title bar of its own: a press on its background moves it,
    // and the controls keep their own presses.
    void feedbackBackgroundMovesTheWindow()
    {
        FeedbackFormModel form([](const FeedbackSubmission &, auto) {}, true);
        QmlViewHarness harness(QSize(460, 470));
        QQuickItem *root = harness.load("import Vorel\nFeedbackView {}\n",
                                        {{"model", QVariant::fromValue<QObject *>(&form)}});
        QVERIFY(root);
        auto *drag = QmlViewHarness::findItem(root, "windowDragArea");
        QVERIFY(drag);
        QVERIFY(drag->isEnabled());
        QTest::mousePress(harness.window(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(drag->property("pressed").toBool());
        QTest::mouseRelease(harness.window(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));

        auto *editor = QmlViewHarness::findItem(root, "reviewEditor");
        const QPoint inEditor = editor->mapToScene(QPointF(20, 10)).toPoint();
        QTest::mousePress(harness.window(), Qt::LeftButton, Qt::NoModifier, inEditor);
        QVERIFY(!drag->property("pressed").toBool());
        QTest::mouseRelease(harness.window(), Qt::LeftButton, Qt::NoModifier, inEditor);
        delete root;
    }
};

QTEST_MAIN(TestFeedbackView)
#include "tst_feedbackview.moc"
