-- Stock and value per item as on a date (movements up to and including that day), for a shop, a godown, a
-- department (with its sub-departments, at most 64 levels deep) or the whole company, on SQL Server: the
-- rows of procedures/spInventoryValueAsOnDate.sql. The sums are taken per item and then joined to the item.
CREATE OR ALTER FUNCTION hqreports.spInventoryValueAsOnDate(
    @intCompanyId nvarchar(4000), @intDepartmentId nvarchar(4000), @intGodownId nvarchar(4000),
    @intShopId nvarchar(4000), @strOnDate nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH dept(id, depth) AS (
    SELECT DepartmentID, 0 FROM aDepartmentMaster WHERE DepartmentID = coalesce(TRY_CAST(@intDepartmentId AS int), 0)
    UNION ALL
    SELECT d.DepartmentID, dept.depth + 1 FROM aDepartmentMaster d JOIN dept ON d.ParentDepartmentID = dept.id
    WHERE dept.depth < 64
),
moves AS (
    SELECT m.ItemID, m.QtyIn - m.QtyOut AS Qty, (m.QtyIn - m.QtyOut) * m.UnitCost AS Value
    FROM aStockMovement m
    LEFT JOIN aShops s ON s.ShopID = m.ShopID
    LEFT JOIN aGodown g ON g.GodownID = m.GodownID
    WHERE m.MovementDate <= TRY_CAST(NULLIF(@strOnDate, '') AS date)
      AND ((coalesce(TRY_CAST(@intShopId AS int), 0) > 0 AND m.ShopID = TRY_CAST(@intShopId AS int))
        OR (coalesce(TRY_CAST(@intGodownId AS int), 0) > 0 AND m.GodownID = TRY_CAST(@intGodownId AS int))
        OR (coalesce(TRY_CAST(@intShopId AS int), 0) <= 0 AND coalesce(TRY_CAST(@intGodownId AS int), 0) <= 0
            AND m.CompanyID = TRY_CAST(@intCompanyId AS int)
            AND (coalesce(TRY_CAST(@intDepartmentId AS int), 0) <= 0
                 OR coalesce(s.DepartmentID, g.DepartmentID) IN (SELECT id FROM dept))))
),
totals AS (SELECT ItemID, sum(Qty) AS Stock, sum(Value) AS Value FROM moves GROUP BY ItemID)
SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription,
       i.DID AS did, d.DName, t.Stock, t.Value,
       CASE WHEN t.Stock <> 0 THEN CAST(t.Value AS float) / t.Stock ELSE 0 END AS AverageCost
FROM totals t
JOIN aItem i ON i.ItemID = t.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
LEFT JOIN aDistributorMaster d ON d.DID = i.DID
WHERE t.Stock <> 0;
GO
