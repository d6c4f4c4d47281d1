/*
 * Chains five steps through their done signals: users, private rooms, public rooms, text messages,
 * attachments. The order matters because later steps read what earlier ones stored, and each
 * populator is constructed only when its turn comes, since a constructor may already read the
 * database.
 */
#include "impl/InitialTestDataFiller.h"

#include "impl/AttachmentPopulator.h"
#include "impl/PrivateRoomPopulator.h"
#include "impl/PublicRoomPopulator.h"
#include "impl/TestDataFillerContext.h"
#include "impl/TextMessagePopulator.h"
#include "impl/UserPopulator.h"

#include <QDebug>

namespace initial_data_filler_impl {

InitialTestDataFiller::InitialTestDataFiller(TestDataFillerContext *context)
    : QObject(context)
    , m_context(context)
{
}

void InitialTestDataFiller::start()
{
    startPopulator(new UserPopulator(m_context), &InitialTestDataFiller::onUserPopulatorDone);
}

void InitialTestDataFiller::onUserPopulatorDone()
{
    startPopulator(new PrivateRoomPopulator(m_context), &InitialTestDataFiller::onPrivateRoomPopulatorDone);
}

void InitialTestDataFiller::onPrivateRoomPopulatorDone()
{
    startPopulator(new PublicRoomPopulator(m_context), &InitialTestDataFiller::onPublicRoomPopulatorDone);
}

void InitialTestDataFiller::onPublicRoomPopulatorDone()
{
    startPopulator(new TextMessagePopulator(m_context), &InitialTestDataFiller::onTextMessagePopulatorDone);
}

void InitialTestDataFiller::onTextMessagePopulatorDone()
{
    startPopulator(new AttachmentPopulator(m_context), &InitialTestDataFiller::onAttachmentPopulatorDone);
}

void InitialTestDataFiller::onAttachmentPopulatorDone()
{
    qDebug() << "*** DONE ***";
    // Deleted later, not at once: this slot runs inside the done signal of a child of the context,
    // whose finish() still has to return.
    m_context->deleteLater();
}

void InitialTestDataFiller::startPopulator(Populator *populator, void (InitialTestDataFiller::*onDone)())
{
    // Connected before the start because a populator may finish within the call, as
    // AttachmentPopulator does with nothing to make; its done would otherwise be missed and the
    // chain would stop.
    connect(populator, &Populator::done, this, onDone);
    populator->startAndDeleteLaterWhenDone();
}

} // namespace initial_data_filler_impl
