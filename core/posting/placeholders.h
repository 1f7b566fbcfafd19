#pragma once
// The statement templates of the batched reads and writes: names in braces ("{1}", "{k}",
// "{from}") stand for text that depends on where and how often the template is used.
#include <QString>
#include <QStringView>
#include <functional>

namespace posting {

// The template with each "{name}" replaced by what `textOf` gives for the name.
QString withPlaceholders(const QString& templateText, const std::function<QString(QStringView name)>& textOf);

}  // namespace posting
