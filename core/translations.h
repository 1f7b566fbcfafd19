#pragma once
// Qt's own texts (the file, print, page-setup and colour dialogs, the standard buttons of
// message boxes and button boxes) in Chinese, from Qt's translation catalogues, and the
// Chinese default locale for the month and day names of the date pickers' calendars.

// Installs the Chinese catalogues of Qt into the running application; both programs call it
// once after creating their application object. False when no catalogue could be loaded
// (the dialogs then stay in English).
bool installQtChineseTranslations();
