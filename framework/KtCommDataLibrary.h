#pragma once
// One export of the outside library, bound for the length of one call: the
// constructor loads libKtCommData.so by absolute path and looks the export
// up; the destructor (or release()) unloads it again, so the library is
// never kept loaded between calls and a missing library affects only the
// command that needs it.
#include <QString>

namespace framework {

class KtCommDataLibrary {
public:
    /// The library's file name in the program folder.
    static QString fileName();
    /// The folder the library is loaded from: the program folder
    /// (QCoreApplication::applicationDirPath()) unless one was set.
    static QString folder();
    /// Another folder to load from (tests); an empty one restores the program folder.
    static void setFolder(const QString& folder);
    /// Absolute path of the library file.
    static QString path();

    explicit KtCommDataLibrary(const QString& exportName);
    ~KtCommDataLibrary();
    KtCommDataLibrary(const KtCommDataLibrary&) = delete;
    KtCommDataLibrary& operator=(const KtCommDataLibrary&) = delete;

    /// True when the library was loaded and has the export.
    bool isBound() const { return m_proc != nullptr; }
    /// The export as the function-pointer type it was built with; null when unbound.
    template <typename Proc>
    Proc proc() const { return reinterpret_cast<Proc>(m_proc); }
    /// Unloads the library now (safe to call twice).
    void release();

private:
    void* m_handle = nullptr;
    void* m_proc = nullptr;
};

}  // namespace framework
