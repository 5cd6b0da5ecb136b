#pragma once
// The checks a master-data window makes on the key of its rows: a row is
// not stored with an empty or blank key, nor with the key of another row,
// and a row that other rows use keeps its key and is not deleted. Each
// refusal says in Chinese what is wrong; nothing is stored or deleted.
#include <QString>

namespace platform {
class Dataset;
}

namespace masterdata {

/// The key of a window's base table as the user meets it.
struct MasterKey {
    QString table;    ///< the base table, a plain name
    QString field;    ///< the key column ("sID")
    QString caption;  ///< the key editor's label without its colon ("编号")
    QString noun;     ///< what one row is ("类别", "科室")
};

/// For a before-post handler: throws framework::KtError with the reason when
/// the record's key is blank ("编号为空，记录没有保存。"), belongs to another
/// row, or differs from the stored key of a row that other rows use.
void CheckKeyBeforePost(const platform::Dataset& record, const MasterKey& key);

/// Before the delete question: when other rows use the current record's key,
/// shows "该类别已被 2 个药品使用，不能删除。" and returns false.
bool MayDelete(const platform::Dataset& record, const MasterKey& key);

}  // namespace masterdata
