#pragma once
#include <QString>
#include <optional>

namespace qui {

inline const QString kSystemTitle = QStringLiteral("系统提示");
inline const QString kReminderTitle = QStringLiteral("信息提醒");

enum class Icon { None, Information, Warning, Question };
enum class Answer { Yes, No, Cancel };

// Every message box of the system goes through this service; tests install a scripted one.
class PromptService {
 public:
  virtual ~PromptService() = default;
  virtual void message(const QString& text, const QString& title, Icon icon) = 0;
  // A yes/no question; true for yes.
  virtual bool question(const QString& text, const QString& title) = 0;
  // A yes/no/cancel question; a service without one asks it as a yes/no question.
  virtual Answer questionWithCancel(const QString& text, const QString& title) {
    return question(text, title) ? Answer::Yes : Answer::No;
  }
  // A password typed into a field that shows no characters; none when cancelled (as a service
  // without one answers).
  virtual std::optional<QString> secret(const QString&, const QString&) { return std::nullopt; }
};

PromptService& prompts();
// Installs a service (not owned); nullptr restores the message-box service.
void setPromptService(PromptService* service);

void info(const QString& text, const QString& title = kSystemTitle);
void warning(const QString& text, const QString& title = kSystemTitle);
// A message box without an icon.
void plain(const QString& text, const QString& title = kSystemTitle);
bool question(const QString& text, const QString& title = kReminderTitle);
// 是 / 否 / 取消: for closing with changes (save, discard, stay).
Answer questionWithCancel(const QString& text, const QString& title = kReminderTitle);
// 确定 / 取消 over a password field: what was typed, none when cancelled.
std::optional<QString> askSecret(const QString& text, const QString& title = kSystemTitle);

}  // namespace qui
