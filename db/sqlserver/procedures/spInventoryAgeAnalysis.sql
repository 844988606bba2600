-- Purchased stock by bill with its age on the day asked for (@strAgeDate, yyyy-mm-dd or yyyymmdd; the
-- package date when not given), in the usual age bands, on SQL Server: the rows of
-- procedures/spInventoryAgeAnalysis.sql. Ages count whole days.
CREATE OR ALTER FUNCTION hqreports.spInventoryAgeAnalysis(
    @intCompanyId nvarchar(4000), @intDepid nvarchar(4000), @strAgeDate nvarchar(4000))
RETURNS TABLE
AS
RETURN
SELECT a.pbhBillID, a.pbhBillNo, a.pbhCompanyID, a.pbhDepartmentID, a.pbhBillDate, a.pbhVendorID, v.VendorName,
       a.pbdItemID, a.ItemCode, a.ItemDescription, a.Brand, a.ItemCategoryID, c.CategoryNameDescription,
       a.pbdQuantity, a.pbdUnitCost, a.pbdQuantity * a.pbdUnitCost AS Value,
       DATEDIFF(day, a.pbhBillDate, p.PackageDate) AS AgeDays,
       CASE WHEN DATEDIFF(day, a.pbhBillDate, p.PackageDate) <= 30 THEN '  0-30 days'
            WHEN DATEDIFF(day, a.pbhBillDate, p.PackageDate) <= 90 THEN ' 31-90 days'
            WHEN DATEDIFF(day, a.pbhBillDate, p.PackageDate) <= 180 THEN ' 91-180 days'
            WHEN DATEDIFF(day, a.pbhBillDate, p.PackageDate) <= 365 THEN '181-365 days'
            ELSE 'Over 365 days' END AS AgeBand
FROM vwInventoryAge a
JOIN (SELECT CompanyID, coalesce(TRY_CAST(NULLIF(@strAgeDate, '') AS date), PackageDate) AS PackageDate
      FROM aPackageSettings) p
  ON p.CompanyID = a.pbhCompanyID
JOIN aItemCategory c ON c.ItemCategoryID = a.ItemCategoryID
LEFT JOIN aVendorMaster v ON v.VendorID = a.pbhVendorID
WHERE a.pbhCompanyID = TRY_CAST(@intCompanyId AS int)
  AND (coalesce(TRY_CAST(@intDepid AS int), 0) <= 0 OR a.pbhDepartmentID = TRY_CAST(@intDepid AS int));
GO
