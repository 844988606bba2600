-- Stock and value per item as on a date (@strOnDate, yyyymmdd or yyyy-mm-dd; every movement when no date is
-- given), for a shop, a godown, a department (with its sub-departments, at most 64 levels deep) or the whole
-- company, on SQL Server: the rows of procedures/spInventoryValuation.sql. The stock as on the date is what
-- the locations hold now (the bin stock tables) less what moved there after the date, read through the date
-- index.
CREATE OR ALTER FUNCTION hqreports.spInventoryValuation(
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
asOn(OnDay) AS (
    SELECT coalesce(TRY_CAST(NULLIF(@strOnDate, '') AS date), CAST('99991231' AS date))
),
places(Kind, PlaceID) AS (
    SELECT 'S', s.ShopID FROM aShops s
    WHERE (coalesce(TRY_CAST(@intShopId AS int), 0) > 0 AND s.ShopID = TRY_CAST(@intShopId AS int))
       OR (coalesce(TRY_CAST(@intShopId AS int), 0) <= 0 AND coalesce(TRY_CAST(@intGodownId AS int), 0) <= 0
           AND s.CompanyID = TRY_CAST(@intCompanyId AS int)
           AND (coalesce(TRY_CAST(@intDepartmentId AS int), 0) <= 0 OR s.DepartmentID IN (SELECT id FROM dept)))
    UNION ALL
    SELECT 'G', g.GodownID FROM aGodown g
    WHERE (coalesce(TRY_CAST(@intGodownId AS int), 0) > 0 AND g.GodownID = TRY_CAST(@intGodownId AS int))
       OR (coalesce(TRY_CAST(@intShopId AS int), 0) <= 0 AND coalesce(TRY_CAST(@intGodownId AS int), 0) <= 0
           AND g.CompanyID = TRY_CAST(@intCompanyId AS int)
           AND (coalesce(TRY_CAST(@intDepartmentId AS int), 0) <= 0 OR g.DepartmentID IN (SELECT id FROM dept)))
),
moves AS (
    SELECT st.ItemID, st.Stock AS Qty, st.Value
    FROM places p JOIN MOiGodownBinStock st ON st.GodownID = p.PlaceID WHERE p.Kind = 'G'
    UNION ALL
    SELECT st.ItemID, st.Stock, st.Value
    FROM places p JOIN MOsShopBinStock st ON st.ShopID = p.PlaceID WHERE p.Kind = 'S'
    UNION ALL
    SELECT m.ItemID, m.QtyOut - m.QtyIn, (m.QtyOut - m.QtyIn) * m.UnitCost
    FROM asOn CROSS JOIN aStockMovement m
    LEFT JOIN aShops s ON s.ShopID = m.ShopID
    LEFT JOIN aGodown g ON g.GodownID = m.GodownID
    WHERE m.MovementDate > asOn.OnDay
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
