/*
 * Two fixed layouts that the entry window is built from, each a function-local static constructed
 * on first call and returned by reference for the rest of the run. Caption arrays start at column
 * 1 and so are one shorter than the column count; width arrays cover every column from 0. The
 * static_asserts tie both lengths to the column counts in StatFormulas, so a change there fails
 * the build instead of reading past an array.
 */
#include "EntryLayout.h"

#include "StatFormulas.h"

namespace statfold {

namespace {

// Row-0 captions of the ward grid: entry i belongs to column i+1, which is why cellRefusal reads
// captions[column - 1].
const char* const kWardCaptions[] = {
    "科室",           "期末实有床位",     "期内开放床日",     "期初原有数",       "期内入院数",
    "他科转入人数",   "出院合计",         "合计",             "治愈数",           "好转数",
    "未愈数",         "死亡数",           "其他人数",         "转入他科人数",     "期末现有人数",
    "实际占用总床日数", "实际开放总床日数", "出院着住院总日数", "平均开放病床数",   "平均病床工作日",
    "出院者平均住院日", "治愈好转率%",     "病床使用率%",      "病床周转次数",     "出院病人治愈率",
    "出院病人好转率", "出院病人病死率",   "出院病人诊断符合数", "出院疑诊病人例数", "出入院诊断符合率",
    "危重病人例数",   "危重病人抢救成功", "抢救成功率",       "陪护人数",         "陪护率",
    "手术病人总数",   "术前疑诊例数",     "术前术后诊断符合", "术前术后诊断符合率", "术前占用床位天数",
    "术前占床平均天数", "无菌手术例数",   "无菌手术甲级愈合", "无菌手术愈合率",   "无菌手术感染例数",
    "无菌手术感率",   "引产手术",         "正常分娩",         "会阴破裂数",       "会阴破裂率",
};
static_assert(std::size(kWardCaptions) == formulas::kWardColumns - 1);

// The first two widths (64) belong to the section key and name columns.
constexpr int kWardWidths[] = {64, 64, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                               100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                               100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
static_assert(std::size(kWardWidths) == formulas::kWardColumns);

const char* const kOutpatientCaptions[] = {
    "科室名称", "合计",     "小计",     "初复数",   "老专家",       "专业数",   "专家数",
    "院职工",   "小计",     "其中死亡", "家庭病床出诊", "出诊人次", "其它诊疗人次", "收容病人数",
    "观察天数", "其中死亡数", "检查人次", "医生人数", "护士人数",   "平均时诊病数", "医生人均时诊疗标准",
};
static_assert(std::size(kOutpatientCaptions) == formulas::kOutpatientColumns - 1);

constexpr int kOutpatientWidths[] = {64, 64, 64, 64, 64, 64, 64, 90, 90, 90, 90,
                                     70, 70, 70, 70, 70, 70, 70, 70, 90, 64, 64};
static_assert(std::size(kOutpatientWidths) == formulas::kOutpatientColumns);

}  // namespace

const EntryLayout& WardLayout()
{
    // This is positional aggregate initialisation, so the order must follow EntryLayout's fields.
    // The ward layout has two header rows, checks the day count, fills beds, uses accelerators,
    // has a white fixed column and centres every cell.
    static const EntryLayout layout{
        "Frm_InOne", "病房工作数据录入", "00001", "00001", "住院工作月统计表", "住院部初始化出错！",
        formulas::kWardColumns, 2, true, true, true, kWardCaptions, kWardWidths, "#ffffff", true,
    };
    return layout;
}

const EntryLayout& OutpatientLayout()
{
    // The outpatient layout puts data from row 1, has no day count, no bed fill and no
    // accelerators, and aligns cells by column.
    static const EntryLayout layout{
        "Frm_TechnicOne", "门诊工作数据录入", "00002", "00002", "门诊工作月统计表", "门诊部初始化出错！",
        formulas::kOutpatientColumns, 1, false, false, false, kOutpatientCaptions, kOutpatientWidths, "#f0f4ff",
        false,
    };
    return layout;
}

}  // namespace statfold
