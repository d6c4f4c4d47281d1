/*
 * Builds one line of debug text for an attachment task from plain values, the state arriving as
 * its name, so that tasks with different state types can share it.
 */
#include "impl/AttachmentTaskText.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

namespace persistent_data_entities_impl {

QString attachmentTaskText(const QString &fullMethodName, bool isNull, qint64 attachmentId,
                           const QString &filePathName, const QString &stateName)
{
    // The title comes from the caller's own method name, so the text carries the caller's class.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(fullMethodName));
    builder.addBool(QStringLiteral("m_isNull"), isNull);
    builder.addInt64(QStringLiteral("m_attachmentId"), attachmentId);
    builder.add(QStringLiteral("m_filePathName"), filePathName);
    builder.add(QStringLiteral("m_state.name()"), stateName);
    return builder.toString();
}

} // namespace persistent_data_entities_impl
