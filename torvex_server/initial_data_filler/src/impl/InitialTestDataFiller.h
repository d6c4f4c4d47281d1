#pragma once

#include <QObject>

namespace initial_data_filler_impl {

class Populator;
class TestDataFillerContext;

// Runs the populators one after the other, each started inside the previous one's done; at the end the context
// goes, and with it the filler.
class InitialTestDataFiller : public QObject
{
    Q_OBJECT

public:
    // A child of the context.
    explicit InitialTestDataFiller(TestDataFillerContext *context);

    void start();

private:
    void onUserPopulatorDone();
    void onPrivateRoomPopulatorDone();
    void onPublicRoomPopulatorDone();
    void onTextMessagePopulatorDone();
    void onAttachmentPopulatorDone();
    void startPopulator(Populator *populator, void (InitialTestDataFiller::*onDone)());

    TestDataFillerContext *const m_context;
};

} // namespace initial_data_filler_impl
