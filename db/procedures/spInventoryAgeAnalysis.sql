-- Purchased stock by bill with its age on the day asked for, in the usual age bands (their labels sort in age
-- order). Parameters:
-- :intCompanyId, :intDepid (0 = every department), :strAgeDate (the day ages count to; the package date
-- when not given).
SELECT a.pbhBillID, a.pbhBillNo, a.pbhCompanyID, a.pbhDepartmentID, a.pbhBillDate, a.pbhVendorID, v.VendorName,
       a.pbdItemID, a.ItemCode, a.ItemDescription, a.Brand, a.ItemCategoryID, c.CategoryNameDescription,
       a.pbdQuantity, a.pbdUnitCost, a.pbdQuantity * a.pbdUnitCost AS Value,
       CAST(julianday(p.PackageDate) - julianday(a.pbhBillDate) AS INTEGER) AS AgeDays,
       CASE WHEN julianday(p.PackageDate) - julianday(a.pbhBillDate) <= 30 THEN '  0-30 days'
            WHEN julianday(p.PackageDate) - julianday(a.pbhBillDate) <= 90 THEN ' 31-90 days'
            WHEN julianday(p.PackageDate) - julianday(a.pbhBillDate) <= 180 THEN ' 91-180 days'
            WHEN julianday(p.PackageDate) - julianday(a.pbhBillDate) <= 365 THEN '181-365 days'
            ELSE 'Over 365 days' END AS AgeBand
FROM vwInventoryAge a
JOIN (SELECT CompanyID, coalesce(:strAgeDate, PackageDate) AS PackageDate FROM aPackageSettings) p
  ON p.CompanyID = a.pbhCompanyID
JOIN aItemCategory c ON c.ItemCategoryID = a.ItemCategoryID
LEFT JOIN aVendorMaster v ON v.VendorID = a.pbhVendorID
WHERE a.pbhCompanyID = CAST(:intCompanyId AS INTEGER)
  AND (coalesce(CAST(:intDepid AS INTEGER), 0) <= 0 OR a.pbhDepartmentID = CAST(:intDepid AS INTEGER))
ORDER BY a.pbhBillDate, a.pbhBillID, a.ItemCode
