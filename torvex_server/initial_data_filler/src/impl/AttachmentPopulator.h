#pragma once

#include "impl/AttachmentFileSource.h"
#include "impl/Populator.h"

#include <QList>

namespace initial_data_filler_impl {

// The configured number of attachments: files of the attachment folders on random messages, two to four in a
// pass, one pass per turn of the event loop. It gives up with a Warning when it cannot make any.
class AttachmentPopulator : public Populator
{
    Q_OBJECT

public:
    explicit AttachmentPopulator(TestDataFillerContext *context);

    // A second call logs "Already started" and changes nothing.
    void startAndDeleteLaterWhenDone() override;

    // True when the attachment is made and its file written; otherwise no attachment is left.
    bool createAttachment(qint64 textMessageId, const QFileInfo &file);
    // -1 when the chosen room has no message.
    qint64 randomTextMessageId();

private:
    void createNextAttachment();
    void giveUp(const char *reason);

    AttachmentFileSource m_files;
    // Read once, per room: a pass costs the same however many messages there are.
    QList<QList<qint64>> m_textMessageIdsByRoom;
    bool m_hasTextMessages = false;
    bool m_isStarted = false;
    qint64 m_count = 0;
    int m_passesWithoutAttachment = 0;
};

} // namespace initial_data_filler_impl
