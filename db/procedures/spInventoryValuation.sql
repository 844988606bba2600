-- Stock and value per item as on a date (movements up to and including that day; every movement when no date
-- is given, which is the stock of today), for a shop, a godown, a
-- department (with its sub-departments) or the whole company. Each movement is valued at its batch cost.
-- Parameters: :intCompanyId, :intDepartmentId, :intShopId, :intGodownId (0 = not restricted), :strOnDate
-- (yyyymmdd).
-- The stock as on the date is what the locations hold now (the bin stock tables, which the movement triggers
-- keep equal to the sum of the movements, each at its batch's cost, a few rows a location and item however
-- many batches it has had) less what moved there after the date, read through the date index: the cost
-- follows the items held and the days since the date, not the length of the history.
WITH RECURSIVE dept(id) AS (
    SELECT DepartmentID FROM aDepartmentMaster WHERE DepartmentID = coalesce(CAST(:intDepartmentId AS INTEGER), 0)
    UNION SELECT d.DepartmentID FROM aDepartmentMaster d JOIN dept ON d.ParentDepartmentID = dept.id
),
asOn(day) AS (
    SELECT coalesce(substr(:strOnDate, 1, 4) || '-' || substr(:strOnDate, 5, 2) || '-' || substr(:strOnDate, 7, 2), '9999-12-31')
),
places(Kind, PlaceID) AS (
    SELECT 'S', s.ShopID FROM aShops s
    WHERE (coalesce(CAST(:intShopId AS INTEGER), 0) > 0 AND s.ShopID = CAST(:intShopId AS INTEGER))
       OR (coalesce(CAST(:intShopId AS INTEGER), 0) <= 0 AND coalesce(CAST(:intGodownId AS INTEGER), 0) <= 0
           AND s.CompanyID = CAST(:intCompanyId AS INTEGER)
           AND (coalesce(CAST(:intDepartmentId AS INTEGER), 0) <= 0 OR s.DepartmentID IN (SELECT id FROM dept)))
    UNION ALL
    SELECT 'G', g.GodownID FROM aGodown g
    WHERE (coalesce(CAST(:intGodownId AS INTEGER), 0) > 0 AND g.GodownID = CAST(:intGodownId AS INTEGER))
       OR (coalesce(CAST(:intShopId AS INTEGER), 0) <= 0 AND coalesce(CAST(:intGodownId AS INTEGER), 0) <= 0
           AND g.CompanyID = CAST(:intCompanyId AS INTEGER)
           AND (coalesce(CAST(:intDepartmentId AS INTEGER), 0) <= 0 OR g.DepartmentID IN (SELECT id FROM dept)))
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
    WHERE m.MovementDate > asOn.day
      AND ((coalesce(CAST(:intShopId AS INTEGER), 0) > 0 AND m.ShopID = CAST(:intShopId AS INTEGER))
        OR (coalesce(CAST(:intGodownId AS INTEGER), 0) > 0 AND m.GodownID = CAST(:intGodownId AS INTEGER))
        OR (coalesce(CAST(:intShopId AS INTEGER), 0) <= 0 AND coalesce(CAST(:intGodownId AS INTEGER), 0) <= 0 AND m.CompanyID = CAST(:intCompanyId AS INTEGER)
            AND (coalesce(CAST(:intDepartmentId AS INTEGER), 0) <= 0 OR coalesce(s.DepartmentID, g.DepartmentID) IN (SELECT id FROM dept))))
),
totals AS (SELECT ItemID, sum(Qty) AS Stock, sum(Value) AS Value FROM moves GROUP BY ItemID)
SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription,
       i.DID AS did, d.DName, t.Stock, t.Value,
       CASE WHEN t.Stock <> 0 THEN t.Value / t.Stock ELSE 0 END AS AverageCost
FROM totals t
JOIN aItem i ON i.ItemID = t.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
LEFT JOIN aDistributorMaster d ON d.DID = i.DID
WHERE t.Stock <> 0
ORDER BY c.CategoryNameDescription, i.ItemCode
